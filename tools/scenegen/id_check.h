// The ID-render check: for every object hotspot of every node showing a
// picture, the thing it names must lie in its rectangle (at least 90 % of
// the thing's pixels inside) and fill it (at least a fifth of the
// rectangle). Every hotspot must be labelled a way or an object, and every
// label must name a hotspot.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/scenegen/age_scenes.h"
#include "tools/scenegen/art_table.h"
#include "tools/scenegen/id_colours.h"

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

// How two pictures of one view differ: the shares of all pixels that
// differ clearly (by more than kClearDifference on a channel) where either
// ID render shows a moved thing (grown by kMoveMargin pixels), and
// elsewhere. Throws std::invalid_argument when the sizes differ.
constexpr int kClearDifference = 40;
constexpr int kMoveMargin = 4;
struct PairDifference {
    double whereMoved = 0;
    double elsewhere = 0;
};
PairDifference ComparePair(const IdImage& a, const IdImage& b, const IdImage& idA, const IdImage& idB);

// Each problem as one line naming the picture, the age's node, the hotspot
// and the thing. `image` may be null where the picture has no things.
std::vector<std::string> CheckHotspots(const SceneRow& row, const std::vector<TableNode>& nodes, int width, int height,
                                       const IdImage* image);

}  // namespace vaskar::scenegen
