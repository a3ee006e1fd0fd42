/*
 * Decides from raw bytes whether a sound may be loaded, returning the reason for a refusal or
 * nothing. The size test runs first, and the tag reads after it rely on the four bytes it
 * guarantees. A RIFF file then has its chunks walked up to the sound data, while other content is
 * judged by size alone.
 */
#include "media/sound_file_check.h"

#include <string_view>

namespace vaskar {

namespace {

std::uint32_t Little32(const std::uint8_t* p) {
    // Each byte is widened before shifting; p[3] << 24 on a plain int could run into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Little16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool Tag(const std::uint8_t* p, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(p), 4) == tag;
}

struct WaveFormat {
    unsigned channels = 0, rate = 0, bits = 0;
};

std::optional<std::string> WaveProblem(std::span<const std::uint8_t> bytes, SoundUse use) {
    if (bytes.size() < 12 || !Tag(&bytes[8], "WAVE")) return "a RIFF file that is no WAVE";
    std::optional<WaveFormat> format;
    // at is the offset of a chunk header. Both bounds are tested by subtracting from the bytes
    // left, which cannot wrap because at is below the size and the 8 header bytes are known to be
    // there.
    for (std::size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) return "a chunk header cut short";
        const std::uint8_t* chunk = &bytes[at];
        const std::uint64_t length = Little32(chunk + 4);
        if (length > bytes.size() - at - 8) return "a chunk claims more bytes than the file holds";
        if (Tag(chunk, "fmt ")) {
            if (length < 16) return "a format chunk too short";
            // Offsets count from the chunk header, so channels at 10 are the third and fourth
            // bytes of the body.
            format = WaveFormat{Little16(chunk + 10), Little32(chunk + 12), Little16(chunk + 22)};
            if (format->channels < 1 || format->channels > 8)
                return "a WAVE of " + std::to_string(format->channels) + " channels";
            if (format->rate < 4000 || format->rate > 192000)
                return "a WAVE at " + std::to_string(format->rate) + " Hz";
            if (format->bits < 8 || format->bits > 32 || format->bits % 8)
                return "a WAVE of " + std::to_string(format->bits) + "-bit samples";
        } else if (Tag(chunk, "data")) {
            if (!format) return "sound data before its format";
            if (use == SoundUse::Effect) {
                // The format checks above rule out a zero divisor. One second of 8-bit mono at
                // 22050 Hz is 22050 bytes and as many frames, which become 44100 frames of 4
                // bytes, 176400 in all.
                const std::uint64_t frames = length / (format->channels * (format->bits / 8));
                const std::uint64_t decoded = frames * 44100 / format->rate * 4;
                if (decoded > kMaxEffectDecodedBytes) return "an effect that decodes to more than 64 MiB";
            }
            // The walk stops at the first data chunk; whatever follows it is not examined.
            return std::nullopt;
        }
        // Chunks are padded to even length: a body of 5 bytes advances by 14. Padding missing at
        // the file's end only carries at past the size, which ends the loop.
        at += 8 + length + (length & 1);
    }
    return "a WAVE without sound data";
}

}  // namespace

std::optional<std::string> SoundSizeProblem(std::uint64_t size, SoundUse use) {
    const std::uint64_t most = use == SoundUse::Music ? kMaxMusicFileBytes : kMaxEffectFileBytes;
    // The shift turns bytes back into MiB for the message.
    if (size > most) return "larger than the " + std::to_string(most >> 20) + " MiB a sound may be";
    if (size < 4) return "too short to be a sound";
    return std::nullopt;
}

std::optional<std::string> SoundFileProblem(std::span<const std::uint8_t> bytes, SoundUse use) {
    if (auto problem = SoundSizeProblem(bytes.size(), use)) return problem;
    if (Tag(bytes.data(), "RIFF")) return WaveProblem(bytes, use);
    if (use == SoundUse::Effect && bytes.size() > kMaxCompressedEffectBytes) {
        return "a compressed effect larger than 1 MiB";
    }
    return std::nullopt;
}

}  // namespace vaskar
