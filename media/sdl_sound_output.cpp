#include "media/sdl_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "media/data_files.h"

namespace vaskar {

namespace {
constexpr int kEffectChannel = 0;
}

struct SdlSoundOutput::Loaded {
    Mix_Music* music = nullptr;
    Mix_Chunk* effect = nullptr;
    ~Loaded() {
        if (music) Mix_FreeMusic(music);
        if (effect) Mix_FreeChunk(effect);
    }
};

SdlSoundOutput::SdlSoundOutput() : loaded_(std::make_unique<Loaded>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);
    open_ = true;
}

SdlSoundOutput::~SdlSoundOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    loaded_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundOutput::PlayMusic(const std::string& file) {
    if (!open_) return;
    Mix_HaltMusic();
    if (loaded_->music) {
        Mix_FreeMusic(loaded_->music);
        loaded_->music = nullptr;
    }
    const auto path = FindDataFile(file);
    if (!path) return;
    loaded_->music = Mix_LoadMUS(path->c_str());
    if (loaded_->music) Mix_PlayMusic(loaded_->music, -1);
}

void SdlSoundOutput::PlayEffect(const std::string& file) {
    if (!open_) return;
    Mix_HaltChannel(kEffectChannel);
    if (loaded_->effect) {
        Mix_FreeChunk(loaded_->effect);
        loaded_->effect = nullptr;
    }
    const auto path = FindDataFile(file);
    if (!path) return;
    loaded_->effect = Mix_LoadWAV(path->c_str());
    if (loaded_->effect) Mix_PlayChannel(kEffectChannel, loaded_->effect, 0);
}

void SdlSoundOutput::Halt() {
    if (!open_) return;
    Mix_HaltChannel(kEffectChannel);
    Mix_HaltMusic();
}

}  // namespace vaskar
