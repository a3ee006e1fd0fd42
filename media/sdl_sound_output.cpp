#include "media/sdl_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "media/data_files.h"
#include "media/sound_file_check.h"
#include "platform/printable.h"

namespace vaskar {

namespace {
constexpr int kEffectChannel = 0;

// The file's bytes if it may be played as `use` (only the head of a music
// file that is no WAVE, which streams), or nothing, saying why on standard
// error: the game plays on without it.
std::optional<std::vector<std::uint8_t>> CheckedSound(const std::filesystem::path& path, SoundUse use) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::optional<std::string> problem = ec ? std::optional<std::string>(ec.message()) : SoundSizeProblem(size, use);
    std::vector<std::uint8_t> bytes;
    if (!problem) {
        std::ifstream in(path, std::ios::binary);
        const std::size_t wanted = use == SoundUse::Music ? 4 : size;
        bytes.resize(wanted);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(wanted));
        if (in.gcount() != static_cast<std::streamsize>(wanted)) problem = "cannot be read";
        if (!problem && use == SoundUse::Music &&
            std::string_view(reinterpret_cast<char*>(bytes.data()), 4) == "RIFF") {
            bytes.resize(size);
            in.read(reinterpret_cast<char*>(bytes.data() + 4), static_cast<std::streamsize>(size - 4));
            if (in.gcount() != static_cast<std::streamsize>(size - 4)) problem = "cannot be read";
        }
        if (!problem && bytes.size() == size) problem = SoundFileProblem(bytes, use);
    }
    if (problem) {
        std::fprintf(stderr, "vaskar-umbrel: not playing %s: %s\n", EscapeBytes(path.string()).c_str(),
                     problem->c_str());
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

struct SdlSoundOutput::Loaded {
    Mix_Music* music = nullptr;
    Mix_Chunk* effect = nullptr;
    ~Loaded() {
        if (music) Mix_FreeMusic(music);
        if (effect) Mix_FreeChunk(effect);
    }
};

namespace {
bool OpenDevice() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) return false;
    Mix_AllocateChannels(1);
    return true;
}
}  // namespace

SdlSoundOutput::SdlSoundOutput() : loaded_(std::make_unique<Loaded>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    if (!OpenDevice()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = deviceOpen_ = true;
}

SdlSoundOutput::~SdlSoundOutput() {
    if (!open_) return;
    Halt();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::DeviceReady() {
    if (open_ && !deviceOpen_) deviceOpen_ = OpenDevice();
    return deviceOpen_;
}

void SdlSoundOutput::PlayMusic(const std::string& file) {
    if (!DeviceReady()) return;
    Mix_HaltMusic();
    if (loaded_->music) {
        Mix_FreeMusic(loaded_->music);
        loaded_->music = nullptr;
    }
    const auto path = FindDataFile(file);
    if (!path || !CheckedSound(*path, SoundUse::Music)) return;
    loaded_->music = Mix_LoadMUS(path->c_str());
    if (loaded_->music) Mix_PlayMusic(loaded_->music, -1);
}

void SdlSoundOutput::PlayEffect(const std::string& file) {
    if (!DeviceReady()) return;
    Mix_HaltChannel(kEffectChannel);
    if (loaded_->effect) {
        Mix_FreeChunk(loaded_->effect);
        loaded_->effect = nullptr;
    }
    const auto path = FindDataFile(file);
    if (!path) return;
    const auto bytes = CheckedSound(*path, SoundUse::Effect);
    if (!bytes) return;
    loaded_->effect = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (loaded_->effect) Mix_PlayChannel(kEffectChannel, loaded_->effect, 0);
}

// Closes the device too: SDL's audio thread would otherwise go on mixing
// silence, waking the game every few milliseconds with sound switched off.
void SdlSoundOutput::Halt() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(kEffectChannel);
    Mix_HaltMusic();
    loaded_ = std::make_unique<Loaded>();
    Mix_CloseAudio();
    deviceOpen_ = false;
}

}  // namespace vaskar
