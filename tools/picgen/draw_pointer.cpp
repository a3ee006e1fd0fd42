// The mouse pointer: a white hand with a black outline pointing up, drawn
// pixel by pixel so that the fingertip lands exactly on the hot spot the
// catalogue gives.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "artwork.h"

namespace vaskar::picgen {

namespace {

// '.' clear, 'B' outline, 'W' fill, 'T' the outline pixel at the fingertip.
constexpr std::array<std::string_view, 21> hand = {
    ".....TB...........",
    "....BWWB..........",
    "....BWWB..........",
    "....BWWB..........",
    "....BWWB..........",
    "....BWWBBB........",
    "....BWWBWWBBB.....",
    "....BWWBWWBWWBB...",
    "....BWWBWWBWWBWB..",
    "BBB.BWWBWWBWWBWWB.",
    "BWWBBWWWWWWWWBWWB.",
    "BWWWBWWWWWWWWWWWB.",
    ".BWWWWWWWWWWWWWWB.",
    ".BWWWWWWWWWWWWWWB.",
    "..BWWWWWWWWWWWWWB.",
    "..BWWWWWWWWWWWWB..",
    "...BWWWWWWWWWWWB..",
    "...BWWWWWWWWWWB...",
    "....BWWWWWWWWWB...",
    "....BWWWWWWWWWB...",
    "....BBBBBBBBBBB...",
};

constexpr bool rows_equal_length() {
    for (const auto row : hand) {
        if (row.size() != hand.front().size()) {
            return false;
        }
    }
    return true;
}
static_assert(rows_equal_length(), "every row of the hand must be equally long");

tools::PixelPoint find_tip() {
    for (std::size_t y = 0; y < hand.size(); ++y) {
        const auto x = hand[y].find('T');
        if (x != std::string_view::npos) {
            return {static_cast<int>(x), static_cast<int>(y)};
        }
    }
    return {};
}

}  // namespace

void draw_pointer(const Artwork& art) {
    const tools::PixelPoint tip = find_tip();
    const int dx = art.picture.hot_spot.x - tip.x;
    const int dy = art.picture.hot_spot.y - tip.y;
    const int art_width = static_cast<int>(hand.front().size());
    const int art_height = static_cast<int>(hand.size());
    if (dx < 0 || dy < 0 || dx + art_width > art.width() || dy + art_height > art.height()) {
        throw std::runtime_error("a hand with its fingertip at " + std::to_string(art.picture.hot_spot.x) + "," +
                                 std::to_string(art.picture.hot_spot.y) + " does not fit in " +
                                 std::to_string(art.width()) + "x" + std::to_string(art.height()));
    }
    cairo_t* cr = art.cr;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int y = 0; y < art_height; ++y) {
        for (int x = 0; x < art_width; ++x) {
            const char c = hand[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '.') {
                continue;
            }
            const double v = c == 'W' ? 1.0 : 0.0;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, dx + x, dy + y, 1, 1);
            cairo_fill(cr);
        }
    }
}

}  // namespace vaskar::picgen
