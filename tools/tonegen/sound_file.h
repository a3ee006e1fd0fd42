// Writing sounds with libsndfile: ".wav" as 16-bit PCM, ".mp3" as MPEG
// layer III at a constant 160 kbit/s; stereo, 44.1 kHz. The file appears
// only once complete.
#pragma once

#include <filesystem>

#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

void WriteSound(const std::filesystem::path& path, const Stereo& sound);

// Samples in an MPEG-1 layer III frame.
constexpr std::size_t kMp3FrameSamples = 1152;

// At 160 kbit/s and 44.1 kHz a frame takes 522 22/49 bytes: the encoder
// pads frames in a pattern that repeats every 49 of them. A loop of whole
// such blocks (1.28 s each) is encoded alike on every turn.
constexpr std::size_t kLoopBlockFrames = 49 * kMp3FrameSamples;

// How much of the loop's other end the encoder is shown at each edge of a
// loop that is not whole blocks.
constexpr std::size_t kLoopContextFrames = 1152;

// Writes a music loop so that it joins itself. A loop of whole blocks is
// encoded several turns over, until a turn decodes exactly as the one before
// it, and that turn's frames are cut out: the decoder gives back exactly
// the loop, and its last sample runs on into its first with the coding
// noise it had in the repeating stream (no seam at all).
// Any other loop is encoded with its last frames before it and its first
// after it, the LAME tag's encoder delay and padding widened by as much,
// so each edge is at least encoded with the music that surrounds it.
void WriteLoop(const std::filesystem::path& path, const Stereo& loop);

// Reads a sound file back, decoded to stereo (mono is doubled).
Stereo ReadSound(const std::filesystem::path& path);

}  // namespace vaskar::tonegen
