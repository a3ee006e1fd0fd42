// The placeholder sounds the game expects next to its executable, by file
// name: music loops as MP3, effects as WAV.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace vaskar::tonegen {

struct PlaceholderSound {
    std::string file_name;  // e.g. "Vaskar.mp3"
    std::function<Samples()> render;
};

std::vector<PlaceholderSound> placeholder_sounds();

}  // namespace vaskar::tonegen
