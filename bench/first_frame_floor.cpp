// The floor for start-up and for idling: the least an SDL program does to
// show a window the launcher's size and present one frame. It then ends, or
// with --idle sleeps in SDL's event wait until it is killed.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool idle = argc == 2 && std::strcmp(argv[1], "--idle") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 880, 800, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (idle && SDL_WaitEvent(&event) && event.type != SDL_QUIT) {}
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
