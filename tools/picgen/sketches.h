// The sketches the journals' writers drew beside their words, in ink, each
// named by a "sketch: NAME" line of its page. A sketch that hints at a
// puzzle is drawn from the page's own clue to it, read as the clue checks
// read it (clues.h), so that it can never show another answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "tools/picgen/journal_text.h"

namespace vaskar::picgen {

// Every sketch a page may name.
const std::vector<std::string>& SketchNames();

// The puzzle whose clue a sketch is drawn from ("taiga-gauges"), or empty.
std::string_view SketchClue(std::string_view sketch);

// Draws page.sketch inside `box`. Throws std::runtime_error for a sketch of
// no known name, or one whose clue the page lacks or that names nothing the
// sketch can draw.
void DrawSketch(cairo_t* cr, const HandwrittenPage& page, const WritingBox& box, std::uint64_t seed);

// Where the three places lie on the map of Gaelin, as fractions of the
// island's width and height from its top-left corner: the map picture, its
// small icon and the sketch in journal 1 agree.
struct MapPlace {
    std::string_view name;
    double x, y;
};
inline constexpr MapPlace kGaelinPlaces[] = {
    {"sphere", 0.30, 0.18},  // at the top, left of centre, above the cave
    {"cave", 0.30, 0.56},    // left of centre, just below the middle
    {"study", 0.58, 0.45},   // just right of centre
};

}  // namespace vaskar::picgen
