// What the desktop's mixer plays: a sound decoded whole into memory (an
// effect, or music stored as WAVE) or an MP3 decoded as it plays. Each gives
// interleaved 16-bit stereo at 44.1 kHz and, when it loops, starts again on
// the sample after its last, with no gap: the music is written to loop so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vaskar {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Fills `out` (interleaved stereo) and says how many frames it wrote:
    // fewer than asked only once a sound that does not loop has ended.
    virtual std::size_t Read(std::span<std::int16_t> out) = 0;
};

// A whole sound in memory.
class ClipSource : public SoundSource {
public:
    ClipSource(std::vector<std::int16_t> samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
    std::size_t Read(std::span<std::int16_t> out) override;

private:
    std::vector<std::int16_t> samples_;
    std::size_t at_ = 0;
    bool loop_;
};

// The bytes of a RIFF WAVE file converted to the mixer's format, or why not.
std::variant<std::vector<std::int16_t>, std::string> DecodeWave(std::span<const std::uint8_t> bytes);

// An MP3 file decoded as it is read.
class Mp3Source : public SoundSource {
    struct Decoder;
    struct OpenedKey {  // only Open makes one
        explicit OpenedKey() = default;
    };

public:
    // The file opened for playing, or why it cannot be.
    static std::variant<std::unique_ptr<Mp3Source>, std::string> Open(const std::filesystem::path& path, bool loop);
    Mp3Source(OpenedKey, std::unique_ptr<Decoder> decoder, bool loop);
    ~Mp3Source() override;
    Mp3Source(const Mp3Source&) = delete;
    Mp3Source& operator=(const Mp3Source&) = delete;
    std::size_t Read(std::span<std::int16_t> out) override;

private:
    std::unique_ptr<Decoder> decoder_;
    bool loop_;
    bool ended_ = false;
};

// The player for a sound file: a RIFF WAVE file (told by its first bytes,
// `bytes`, as read from `path`) decoded whole, anything else opened from
// `path` as an MP3; or why it cannot be played.
std::variant<std::unique_ptr<SoundSource>, std::string> OpenSoundSource(const std::filesystem::path& path,
                                                                        std::span<const std::uint8_t> bytes, bool loop);

// Adds `from` into `into`, sample by sample, holding the sum in range.
void MixInto(std::span<std::int16_t> into, std::span<const std::int16_t> from);

// Fills `out` with what the players play, mixed, and silence after; a player
// that has played out is let go. The first that plays is read straight into
// `out` and the others added to it through `scratch`, so that one sound alone
// (the music, most of the time) costs its decoding and nothing more.
void MixPlayers(std::span<std::int16_t> out, std::span<std::unique_ptr<SoundSource>* const> players,
                std::vector<std::int16_t>& scratch);

}  // namespace vaskar
