// Writing sounds with libsndfile: ".wav" as 16-bit PCM, ".mp3" as MPEG
// layer III; mono, 44.1 kHz. The file appears only once complete.
#pragma once

#include <filesystem>

#include "synth.h"

namespace vaskar::tonegen {

void write_sound(const std::filesystem::path& path, const Samples& samples);

}  // namespace vaskar::tonegen
