// The mouse pointers: a white hand with a black outline pointing up, drawn
// pixel by pixel so that the fingertip lands exactly on the hot spot the
// catalogue gives; and the arrows that say where a way leads (turn left or
// right, step forward or back, climb up or down), white on black, drawn
// with their tip at the hot spot. The hint key shows the same arrows over
// the scene.
#include <array>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/picgen/artwork.h"

namespace vaskar::picgen {

namespace {

// '.' clear, 'B' outline, 'W' fill, 'T' the outline pixel at the fingertip.
constexpr std::array<std::string_view, 21> hand = {
    ".....TB...........", "....BWWB..........", "....BWWB..........", "....BWWB..........", "....BWWB..........",
    "....BWWBBB........", "....BWWBWWBBB.....", "....BWWBWWBWWBB...", "....BWWBWWBWWBWB..", "BBB.BWWBWWBWWBWWB.",
    "BWWBBWWWWWWWWBWWB.", "BWWWBWWWWWWWWWWWB.", ".BWWWWWWWWWWWWWWB.", ".BWWWWWWWWWWWWWWB.", "..BWWWWWWWWWWWWWB.",
    "..BWWWWWWWWWWWWB..", "...BWWWWWWWWWWWB..", "...BWWWWWWWWWWB...", "....BWWWWWWWWWB...", "....BWWWWWWWWWB...",
    "....BBBBBBBBBBB...",
};

constexpr bool RowsEqualLength() {
    for (const auto row : hand) {
        if (row.size() != hand.front().size()) {
            return false;
        }
    }
    return true;
}
static_assert(RowsEqualLength(), "every row of the hand must be equally long");

tools::PixelPoint FindTip() {
    for (std::size_t y = 0; y < hand.size(); ++y) {
        const auto x = hand[y].find('T');
        if (x != std::string_view::npos) {
            return {static_cast<int>(x), static_cast<int>(y)};
        }
    }
    return {};
}

// The arrows in a 32 x 32 box, tip at (16, 2) for those that point up.
struct Head {
    double tipX, tipY, dx, dy;  // the tip and the direction it points in
};

// One arrow: a shaft along `shaft` (a path drawn by the caller's function)
// and a head; both outlined in black and filled in white.
template <typename Shaft>
void Arrow(cairo_t* cr, double x, double y, Shaft shaft, const std::vector<Head>& heads) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto HeadPath = [&](const Head& h) {
        const double nx = -h.dy, ny = h.dx;  // across the arrow
        const double backX = h.tipX - h.dx * 10, backY = h.tipY - h.dy * 10;
        cairo_move_to(cr, h.tipX, h.tipY);
        cairo_line_to(cr, backX + nx * 7, backY + ny * 7);
        cairo_line_to(cr, backX - nx * 7, backY - ny * 7);
        cairo_close_path(cr);
    };
    for (const bool outline : {true, false}) {
        cairo_set_source_rgb(cr, outline ? 0 : 1, outline ? 0 : 1, outline ? 0 : 1);
        shaft(cr);
        cairo_set_line_width(cr, outline ? 7 : 4);
        cairo_stroke(cr);
        for (const Head& h : heads) {
            HeadPath(h);
            if (outline) {
                cairo_set_line_width(cr, 3);
                cairo_stroke_preserve(cr);
            }
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Draws the arrow `way` with its tip on (x, y).
void DrawArrow(cairo_t* cr, const std::string& way, int x, int y) {
    if (way == "forward") {
        // Straight ahead: a shaft narrowing into the distance.
        Arrow(cr, x - 16.0, y - 2.0,
              [](cairo_t* c) {
                  cairo_move_to(c, 16, 30);
                  cairo_line_to(c, 16, 10);
              },
              {{16, 2, 0, -1}});
    } else if (way == "back") {
        // About turn: up, over and down again.
        Arrow(cr, x - 22.0, y - 30.0,
              [](cairo_t* c) {
                  cairo_move_to(c, 9, 29);
                  cairo_line_to(c, 9, 13);
                  cairo_arc(c, 15.5, 13, 6.5, std::numbers::pi, 2 * std::numbers::pi);
                  cairo_line_to(c, 22, 21);
              },
              {{22, 30, 0, 1}});
    } else if (way == "left" || way == "right") {
        // A turn: up, then bending off to the side.
        const double s = way == "left" ? 1 : -1;
        const double ox = way == "left" ? x - 2.0 : x - 30.0;
        Arrow(cr, ox, y - 9.0,
              [s](cairo_t* c) {
                  cairo_move_to(c, 16 + 8 * s, 30);
                  cairo_line_to(c, 16 + 8 * s, 18);
                  cairo_curve_to(c, 16 + 8 * s, 12, 16 + 4 * s, 9, 16 - 4 * s, 9);
              },
              {{16 - 14 * s, 9, -s, 0}});
    } else {
        // Up or down: two heads, one behind the other, as on a stair.
        const double s = way == "up" ? 1 : -1;
        const double oy = way == "up" ? y - 2.0 : y - 30.0;
        Arrow(cr, x - 16.0, oy,
              [s](cairo_t* c) {
                  cairo_move_to(c, 16, 16 + 14 * s);
                  cairo_line_to(c, 16, 16);
              },
              {{16, 16 - 14 * s, 0, -s}, {16, 16 - 3 * s, 0, -s}});
    }
}

}  // namespace

void DrawPointer(const Artwork& art) {
    if (!art.picture.variant.empty()) {
        cairo_set_antialias(art.cr, CAIRO_ANTIALIAS_GRAY);
        return DrawArrow(art.cr, art.picture.variant, art.picture.hotSpot.x, art.picture.hotSpot.y);
    }
    const tools::PixelPoint tip = FindTip();
    const int dx = art.picture.hotSpot.x - tip.x;
    const int dy = art.picture.hotSpot.y - tip.y;
    const int artWidth = static_cast<int>(hand.front().size());
    const int artHeight = static_cast<int>(hand.size());
    if (dx < 0 || dy < 0 || dx + artWidth > art.width() || dy + artHeight > art.height()) {
        throw std::runtime_error("a hand with its fingertip at " + std::to_string(art.picture.hotSpot.x) + "," +
                                 std::to_string(art.picture.hotSpot.y) + " does not fit in " +
                                 std::to_string(art.width()) + "x" + std::to_string(art.height()));
    }
    cairo_t* cr = art.cr;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int y = 0; y < artHeight; ++y) {
        for (int x = 0; x < artWidth; ++x) {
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
