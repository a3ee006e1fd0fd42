#include "media/sdl_sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "media/data_files.h"
#include "media/sound_file_check.h"
#include "media/sound_sources.h"
#include "platform/printable.h"

namespace vaskar {

namespace {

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

// The two players, as SDL's audio thread reads them. The game's thread
// changes them only with the device locked.
struct SdlSoundOutput::Players {
    std::unique_ptr<SoundSource> music;
    std::unique_ptr<SoundSource> effect;
    std::vector<std::int16_t> scratch;

    static void Fill(void* players, Uint8* stream, int length) {
        static_cast<Players*>(players)->Mix({reinterpret_cast<std::int16_t*>(stream), length / sizeof(std::int16_t)});
    }
    void Mix(std::span<std::int16_t> out) {
        std::unique_ptr<SoundSource>* const both[] = {&music, &effect};
        MixPlayers(out, both, scratch);
    }
};

namespace {
// 2048 frames: 46 ms a turn, so the audio thread wakes about twenty times a second.
bool OpenDevice(SdlSoundOutput::Players& players) {
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = 2048;
    wanted.callback = &SdlSoundOutput::Players::Fill;
    wanted.userdata = &players;
    if (SDL_OpenAudio(&wanted, nullptr) != 0) return false;
    SDL_PauseAudio(0);
    return true;
}

// Puts `source` in `player` while the audio thread waits; what it held is
// freed after, on the game's thread.
void Swap(std::unique_ptr<SoundSource>& player, std::unique_ptr<SoundSource> source) {
    SDL_LockAudio();
    player.swap(source);
    SDL_UnlockAudio();
}

// The file, checked, opened to play as `use`; nothing (said why) if it cannot be.
std::unique_ptr<SoundSource> OpenSound(const std::string& file, SoundUse use) {
    const auto path = FindDataFile(file);
    if (!path) return nullptr;
    const auto bytes = CheckedSound(*path, use);
    if (!bytes) return nullptr;
    auto opened = OpenSoundSource(*path, *bytes, use == SoundUse::Music);
    if (auto* player = std::get_if<std::unique_ptr<SoundSource>>(&opened)) return std::move(*player);
    std::fprintf(stderr, "vaskar-umbrel: not playing %s: %s\n", EscapeBytes(path->string()).c_str(),
                 std::get<std::string>(opened).c_str());
    return nullptr;
}
}  // namespace

SdlSoundOutput::SdlSoundOutput() : players_(std::make_unique<Players>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (!OpenDevice(*players_)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = deviceOpen_ = true;
}

SdlSoundOutput::~SdlSoundOutput() {
    if (!open_) return;
    Halt();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::DeviceReady() {
    if (open_ && !deviceOpen_) deviceOpen_ = OpenDevice(*players_);
    return deviceOpen_;
}

void SdlSoundOutput::PlayMusic(const std::string& file) {
    if (!DeviceReady()) return;
    Swap(players_->music, nullptr);
    Swap(players_->music, OpenSound(file, SoundUse::Music));
}

void SdlSoundOutput::PlayEffect(const std::string& file) {
    if (!DeviceReady()) return;
    Swap(players_->effect, nullptr);
    Swap(players_->effect, OpenSound(file, SoundUse::Effect));
}

// Closes the device too: SDL's audio thread would otherwise go on mixing
// silence, waking the game every few milliseconds with sound switched off.
void SdlSoundOutput::Halt() {
    if (!deviceOpen_) return;
    SDL_CloseAudio();
    players_->effect.reset();
    players_->music.reset();
    deviceOpen_ = false;
}

}  // namespace vaskar
