// Writing sounds with libsndfile: ".wav" as 16-bit PCM, ".mp3" as MPEG
// layer III at a constant 160 kbit/s; stereo, 44.1 kHz. The file appears
// only once complete.
#pragma once

#include <filesystem>

#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

void WriteSound(const std::filesystem::path& path, const Stereo& sound);

// How much of the loop's other end the encoder is shown at each edge.
constexpr std::size_t kLoopContextFrames = 1152;

// Writes a music loop so that it joins itself: the MP3 encoder is given the
// loop's last frames before it and its first frames after it, and the LAME
// tag's encoder delay and padding are widened by as much, so a gapless
// decoder gives back exactly the loop, each edge encoded with the music
// that surrounds it when it repeats (no edge of silence to smear).
void WriteLoop(const std::filesystem::path& path, const Stereo& loop);

// Reads a sound file back, decoded to stereo (mono is doubled).
Stereo ReadSound(const std::filesystem::path& path);

}  // namespace vaskar::tonegen
