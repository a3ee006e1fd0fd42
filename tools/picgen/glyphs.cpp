/*
 * Turns the game's symbols into Cairo paths and maps plaque positions, keypad keys and sign names
 * to them. The lookups only choose a Glyph from constant tables; the caller passes it on to
 * TraceGlyph, which adds the shape to the context's current path. Placing, scaling, colouring and
 * the final stroke or fill are left to the caller, with IsFilled telling which of the two suits
 * the shape. Nothing is kept between calls.
 */
#include "tools/picgen/glyphs.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace vaskar::picgen {

namespace {}  // namespace

// Does not clear the path first, so anything already in it is drawn along with the glyph. Cairo
// transforms points as they are added, so a caller can scale for the tracing and restore the
// matrix before stroking, which keeps the line width unscaled.
void TraceGlyph(cairo_t* cr, Glyph glyph) {
    switch (glyph) {
    case Glyph::Spiral: {
        const double turns = 2.6;
        const int steps = 120;
        for (int i = 0; i <= steps; ++i) {
            // t runs from 0 to 1 while the radius grows from 0.1 to 0.92. The 120 straight pieces
            // turn 7.8 degrees each, fine enough to look curved.
            const double t = static_cast<double>(i) / steps;
            const double angle = t * turns * 2 * std::numbers::pi;
            const double r = 0.1 + 0.82 * t;
            const double x = r * std::cos(angle);
            const double y = r * std::sin(angle);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        break;
    }
    case Glyph::Triangle:  // point up
        cairo_move_to(cr, 0, -0.85);
        cairo_line_to(cr, 0.88, 0.7);
        cairo_line_to(cr, -0.88, 0.7);
        cairo_close_path(cr);
        break;
    case Glyph::Waves:
        for (int row = 0; row < 2; ++row) {
            // The rows are centred at -0.28 and 0.28 and swing by 0.26, so their centre lines stay
            // 0.04 apart at the closest.
            const double base = -0.28 + row * 0.56;
            for (int i = 0; i <= 60; ++i) {
                const double x = -0.9 + 1.8 * i / 60.0;
                const double y = base + 0.26 * std::sin(x * 1.5 * std::numbers::pi);
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
        }
        break;
    case Glyph::RingDot:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.8, 0, 2 * std::numbers::pi);
        // cairo_arc draws a line from the current point to its start; without a new sub-path the
        // ring and the dot would be joined.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.12, 0, 2 * std::numbers::pi);
        break;
    case Glyph::Cross:
        cairo_move_to(cr, 0, -0.85);
        cairo_line_to(cr, 0, 0.85);
        cairo_move_to(cr, -0.85, 0);
        cairo_line_to(cr, 0.85, 0);
        break;
    case Glyph::Diamond:
        cairo_move_to(cr, 0, -0.9);
        cairo_line_to(cr, 0.7, 0);
        cairo_line_to(cr, 0, 0.9);
        cairo_line_to(cr, -0.7, 0);
        cairo_close_path(cr);
        break;
    case Glyph::Rectangle:
        cairo_rectangle(cr, -0.85, -0.55, 1.7, 1.1);
        break;
    case Glyph::Circle:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.8, 0, 2 * std::numbers::pi);
        break;
    case Glyph::Crescent:  // horns to the right
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.82, 0.28 * std::numbers::pi, 1.72 * std::numbers::pi);
        // Runs back along a smaller circle shifted to the right. Cairo adds the short line from
        // the outer arc's end, and closing the path joins the other horn.
        cairo_arc_negative(cr, 0.34, 0, 0.62, 1.62 * std::numbers::pi, 0.38 * std::numbers::pi);
        cairo_close_path(cr);
        break;
    case Glyph::Arrow:  // pointing up
        cairo_move_to(cr, 0, 0.85);
        cairo_line_to(cr, 0, -0.8);
        cairo_move_to(cr, -0.6, -0.2);
        cairo_line_to(cr, 0, -0.85);
        cairo_line_to(cr, 0.6, -0.2);
        break;
    case Glyph::FilledCircle:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 0.72, 0, 2 * std::numbers::pi);
        break;
    case Glyph::NotchedCircle:  // a ring with a wedge cut from its top
        cairo_new_sub_path(cr);
        // With y down, angles grow clockwise and the top is at 1.5 pi. The arc leaves out 0.24 pi
        // around it, and the lines through (0, -0.3) form the wedge.
        cairo_arc(cr, 0, 0, 0.8, -0.38 * std::numbers::pi, 1.38 * std::numbers::pi);
        cairo_line_to(cr, 0, -0.3);
        cairo_close_path(cr);
        break;
    case Glyph::ThreeBars:
        for (const double y : {-0.55, 0.0, 0.55}) {
            cairo_move_to(cr, -0.8, y);
            cairo_line_to(cr, 0.8, y);
        }
        break;
    case Glyph::CrossedSign:  // two bars crossed on the diagonals, as the door's panel carves it
        cairo_move_to(cr, -0.7, -0.7);
        cairo_line_to(cr, 0.7, 0.7);
        cairo_move_to(cr, 0.7, -0.7);
        cairo_line_to(cr, -0.7, 0.7);
        break;
    }
}

// The filled circle is traced as a plain ring, so stroking it would look much like Circle.
bool IsFilled(Glyph glyph) { return glyph == Glyph::FilledCircle; }

Glyph PlaqueGlyph(int index) {
    constexpr std::array order{Glyph::Spiral,  Glyph::Triangle, Glyph::Waves,
                               Glyph::RingDot, Glyph::Cross,    Glyph::Diamond};
    // The remainder starts the order again: index 5 is the diamond, 6 the spiral.
    return order[static_cast<std::size_t>(index) % order.size()];
}

Glyph KeypadGlyph(int row, bool right) {
    constexpr std::array<std::array<Glyph, 2>, 4> keys{{
        {Glyph::Spiral, Glyph::Crescent},
        {Glyph::Waves, Glyph::Diamond},
        {Glyph::Triangle, Glyph::RingDot},
        {Glyph::Arrow, Glyph::Cross},
    }};
    // Rows count from 1, so row 3 on the left reads keys[2][0], the triangle.
    return keys[static_cast<std::size_t>(row - 1) % 4][right ? 1 : 0];
}

std::optional<Glyph> SignGlyph(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, Glyph>, 4> signs{{
        {"filled circle", Glyph::FilledCircle},
        {"circle with a notch", Glyph::NotchedCircle},
        {"three bars", Glyph::ThreeBars},
        {"crossed sign", Glyph::CrossedSign},
    }};
    for (const auto& [sign, glyph] : signs) {
        // Only an exact match counts, including case and spacing; any other name gives an empty
        // result.
        if (sign == name) return glyph;
    }
    return std::nullopt;
}

}  // namespace vaskar::picgen
