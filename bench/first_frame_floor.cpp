// The floor for start-up and for idling: the least an SDL program does to
// show a window the launcher's size and present one frame, and print when it
// did. It then ends, or with --idle sleeps in SDL's event wait until it is
// killed.
#include <SDL.h>

#include <chrono>
#include <cstdio>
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
    // When the frame was shown, as the game says it (see vaskar_main.cpp).
    const auto shown = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first frame at %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(shown).count()));
    std::fflush(stdout);
    SDL_Event event;
    while (idle && SDL_WaitEvent(&event) && event.type != SDL_QUIT) {}
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
