#include "media/sound_sources.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "media/sound_file_check.h"

namespace vaskar {

// Copies in runs, wrapping at the clip's end when looping, and keeps its place in at_ between
// calls. A looping clip of 6 samples asked for 8 copies 6, then 2, and leaves at_ at 2. The test
// for an empty clip keeps such a loop from spinning without end.
std::size_t ClipSource::Read(std::span<std::int16_t> out) {
    std::size_t written = 0;
    while (written < out.size() && !samples_.empty()) {
        if (at_ == samples_.size()) {
            if (!loop_) break;
            at_ = 0;
        }
        const std::size_t count = std::min(out.size() - written, samples_.size() - at_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_), count, out.begin() + written);
        at_ += count;
        written += count;
    }
    return written / kMixChannels;
}

std::variant<std::vector<std::int16_t>, std::string> DecodeWave(std::span<const std::uint8_t> bytes) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 has SDL free the stream itself, on failure as well.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &data, &length)) {
        return std::string(SDL_GetError());
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wave(data, &SDL_FreeWAV);
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kMixChannels, kMixRate) < 0) {
        return std::string(SDL_GetError());
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, the input
    // times len_mult, and not just the result. The limit therefore applies to this working room.
    const std::uint64_t room = static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(convert.len_mult);
    if (room > kMaxEffectDecodedBytes * 4 || room > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return std::string("too long a sound to hold in memory");
    }
    std::vector<Uint8> work(room);
    std::memcpy(work.data(), data, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0) return std::string(SDL_GetError());
    // len_cvt is the length after conversion, usually less than the room. An incomplete last frame
    // is dropped so that the channels stay in step when the clip loops.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(convert.len_cvt) / sizeof(std::int16_t));
    samples.resize(samples.size() - samples.size() % kMixChannels);
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

struct Mp3Source::Decoder {
    mpg123_handle* handle = nullptr;
    // The handle is null when mpg123_new failed. Owning it here also closes it on each early
    // return from Open.
    ~Decoder() {
        if (!handle) return;
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

Mp3Source::Mp3Source(OpenedKey, std::unique_ptr<Decoder> decoder, bool loop)
    : decoder_(std::move(decoder)), loop_(loop) {}
Mp3Source::~Mp3Source() = default;

std::variant<std::unique_ptr<Mp3Source>, std::string> Mp3Source::Open(const std::filesystem::path& path, bool loop) {
    auto decoder = std::make_unique<Decoder>();
    int error = MPG123_OK;
    decoder->handle = mpg123_new(nullptr, &error);
    if (!decoder->handle) return std::string(mpg123_plain_strerror(error));
    mpg123_handle* handle = decoder->handle;
    // Gapless: the encoder's delay and padding, written in the file's first
    // frame, are cut, so the last sample of a loop meets its first.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clearing the accepted formats and then adding one makes the decoder convert its output to
    // what the mixer needs, whatever the file holds.
    mpg123_format_none(handle);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_format(handle, kMixRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open(handle, path.c_str()) != MPG123_OK ||
        mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
        // The message must be copied into a string now, since the handle it comes from is deleted
        // on return.
        return std::string(mpg123_strerror(handle));
    }
    return std::make_unique<Mp3Source>(OpenedKey{}, std::move(decoder), loop);
}

std::size_t Mp3Source::Read(std::span<std::int16_t> out) {
    // Only whole frames are requested, so left and right cannot swap between calls.
    const std::size_t wanted = out.size() - out.size() % kMixChannels;
    std::size_t written = 0;  // samples
    bool emptyTurn = false;   // a turn of the loop that gave nothing: the file has no sound
    int stalls = 0;           // reads in a row that gave nothing and did not end
    while (written < wanted && !ended_) {
        std::size_t bytes = 0;
        const int result =
            mpg123_read(decoder_->handle, out.data() + written, (wanted - written) * sizeof(std::int16_t), &bytes);
        written += bytes / sizeof(std::int16_t);
        if (bytes > 0) emptyTurn = false;
        if (result == MPG123_DONE) {
            // At the end a looping file is rewound. If the turn after a rewind also ends without a
            // byte, the source stops, since rewinding again would keep the audio thread here
            // forever.
            if (!loop_ || emptyTurn || mpg123_seek(decoder_->handle, 0, SEEK_SET) < 0) ended_ = true;
            // Set after each end of file and cleared by the next bytes to arrive.
            emptyTurn = true;
        } else if ((result != MPG123_OK && result != MPG123_NEW_FORMAT) || (bytes == 0 && ++stalls > 8)) {
            ended_ = true;  // damaged beyond what the decoder skips over
        } else if (bytes > 0) {
            stalls = 0;
        }
    }
    return written / kMixChannels;
}

// Adds in int and clamps, so loud passages flatten instead of wrapping round: 30000 + 10000 gives
// 32767. Samples beyond the shorter span are left alone.
void MixInto(std::span<std::int16_t> into, std::span<const std::int16_t> from) {
    const std::size_t count = std::min(into.size(), from.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int sum = into[i] + from[i];
        into[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
}

void MixPlayers(std::span<std::int16_t> out, std::span<std::unique_ptr<SoundSource>* const> players,
                std::vector<std::int16_t>& scratch) {
    std::size_t sounding = 0;  // samples of `out` that hold sound
    bool first = true;
    for (std::unique_ptr<SoundSource>* player : players) {
        if (!*player) continue;
        std::size_t samples = 0;
        if (first) {
            samples = (*player)->Read(out) * kMixChannels;
            sounding = samples;
            first = false;
        } else {
            scratch.resize(out.size());
            samples = (*player)->Read(scratch) * kMixChannels;
            const std::size_t overlap = std::min(samples, sounding);
            MixInto(out.first(overlap), std::span(scratch).first(overlap));
            if (samples > sounding) {
                std::copy(scratch.begin() + static_cast<std::ptrdiff_t>(sounding),
                          scratch.begin() + static_cast<std::ptrdiff_t>(samples),
                          out.begin() + static_cast<std::ptrdiff_t>(sounding));
                sounding = samples;
            }
        }
        if (samples < out.size()) player->reset();  // played out
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(sounding), out.end(), std::int16_t{0});
}

// For a RIFF file bytes must be the whole file, as the clip is decoded from them. For anything
// else only the path is used, so the first few bytes are enough.
std::variant<std::unique_ptr<SoundSource>, std::string> OpenSoundSource(const std::filesystem::path& path,
                                                                        std::span<const std::uint8_t> bytes,
                                                                        bool loop) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        auto samples = DecodeWave(bytes);
        if (auto* decoded = std::get_if<std::vector<std::int16_t>>(&samples)) {
            return std::make_unique<ClipSource>(std::move(*decoded), loop);
        }
        return std::get<std::string>(std::move(samples));
    }
    auto opened = Mp3Source::Open(path, loop);
    if (auto* player = std::get_if<std::unique_ptr<Mp3Source>>(&opened)) return std::move(*player);
    return std::get<std::string>(std::move(opened));
}

}  // namespace vaskar
