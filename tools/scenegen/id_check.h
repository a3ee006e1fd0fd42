// The ID-render check: for every object hotspot of every node showing a
// picture, the thing it names must lie in its rectangle (at least 90 % of
// the thing's pixels inside) and fill it (at least a fifth of the
// rectangle). Every hotspot must be labelled a way or an object, and every
// label must name a hotspot.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "age_scenes.h"
#include "art_table.h"
#include "id_colours.h"

namespace vaskar::scenegen {

constexpr double kInsideShare = 0.9;
constexpr double kCoverShare = 0.2;

struct IdImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // rows top first

    // Throws std::runtime_error when the file is not a readable PNG.
    static IdImage Load(const std::filesystem::path& png);
};

// Each problem as one line naming the picture, the age's node, the hotspot
// and the thing. `image` may be null where the picture has no things.
std::vector<std::string> CheckHotspots(const SceneRow& row, const std::vector<TableNode>& nodes, int width,
                                       int height, const IdImage* image);

}  // namespace vaskar::scenegen
