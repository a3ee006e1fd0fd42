// From SDL's key codes to the game's virtual-key codes (platform/keys.h).
#pragma once

#include <SDL_keycode.h>

namespace vaskar {

// The virtual-key code of an SDL key, or 0 for a key the game has no code for.
int VirtualKey(SDL_Keycode key);

}  // namespace vaskar
