// Writing sounds with libsndfile: ".wav" as 16-bit PCM, ".mp3" as MPEG
// layer III at a constant 160 kbit/s; stereo, 44.1 kHz. The file appears
// only once complete.
#pragma once

#include <filesystem>

#include "stereo.h"

namespace vaskar::tonegen {

void write_sound(const std::filesystem::path& path, const Stereo& sound);

// Reads a sound file back, decoded to stereo (mono is doubled).
Stereo read_sound(const std::filesystem::path& path);

}  // namespace vaskar::tonegen
