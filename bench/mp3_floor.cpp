// The floor for music at idle: SDL_mixer decoding and playing one MP3 on the
// same audio output the game opens, and nothing else, until it is killed.
// usage: mp3_floor FILE.mp3
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 || SDL_Init(SDL_INIT_AUDIO) != 0) return 2;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        std::fprintf(stderr, "mp3_floor: no audio device: %s\n", Mix_GetError());
        return 1;
    }
    Mix_Music* music = Mix_LoadMUS(argv[1]);
    if (!music || Mix_PlayMusic(music, -1) != 0) {
        std::fprintf(stderr, "mp3_floor: cannot play %s: %s\n", argv[1], Mix_GetError());
        return 1;
    }
    for (;;) SDL_Delay(60000);
}
