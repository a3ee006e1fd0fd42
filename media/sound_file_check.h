// What the game will load as a sound, checked before any decoder sees it: a
// damaged or hostile file (a WAV whose header claims gigabytes, say) is
// refused, and the game plays on without that sound, as for any unreadable
// one. Music streams from its file; an effect is decoded whole into memory,
// so its decoded size is bounded too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vaskar {

enum class SoundUse { Music, Effect };

inline constexpr std::size_t kMaxMusicFileBytes = 64u << 20;
inline constexpr std::size_t kMaxEffectFileBytes = 8u << 20;
// An effect decoded to 44.1 kHz 16-bit stereo, as the mixer holds it.
inline constexpr std::uint64_t kMaxEffectDecodedBytes = 64u << 20;
// A compressed effect may expand this much at most when decoded.
inline constexpr std::size_t kMaxCompressedEffectBytes = 1u << 20;

// Why a file of `size` bytes cannot be this use's sound, or nothing.
std::optional<std::string> SoundSizeProblem(std::uint64_t size, SoundUse use);

// Why these bytes (the whole file) cannot be this use's sound, or nothing:
// the size bound, and for a RIFF WAVE file its chunks, which must each lie
// inside the file, with a plain format (1-8 channels, 8-32 bits,
// 4-192 kHz) before its data.
std::optional<std::string> SoundFileProblem(std::span<const std::uint8_t> bytes, SoundUse use);

}  // namespace vaskar
