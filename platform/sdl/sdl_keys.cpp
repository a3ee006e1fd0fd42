/*
 * Maps runs of consecutive SDL codes by their offset and the other keys one by one. Keypad digits
 * and keypad Enter have SDL codes of their own and give 0.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/keys.h"

namespace vaskar {

int VirtualKey(SDL_Keycode key) {
    // SDL names letter keys by the small letter, with or without Shift: c is 2 after a, so it
    // gives 67.
    if (key >= SDLK_a && key <= SDLK_z) return vk::kA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return vk::k0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_ESCAPE:
        return vk::kEscape;
    case SDLK_RETURN:
        return vk::kReturn;
    case SDLK_SPACE:
        return vk::kSpace;
    case SDLK_BACKSPACE:
        return vk::kBackspace;
    case SDLK_TAB:
        return vk::kTab;
    case SDLK_LEFT:
        return vk::kLeft;
    case SDLK_UP:
        return vk::kUp;
    case SDLK_RIGHT:
        return vk::kRight;
    case SDLK_DOWN:
        return vk::kDown;
    default:
        return 0;
    }
}

}  // namespace vaskar
