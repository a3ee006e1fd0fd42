// The carved and written symbols of the game, one shape each, traced in a
// box [-1, 1] x [-1, 1] (y down): the plaque's symbols that the symbol
// strips light, the Geairram chair's buttons, the Cissar keypad's keys and
// Eldrin's four signs on the Storeroom door. Every picture that shows one of
// them, a carved strip or a sketch in a journal, traces it from here.
#pragma once

#include <optional>
#include <string_view>

#include <cairo.h>

namespace vaskar::picgen {

enum class Glyph {
    Spiral,
    Triangle,
    Waves,
    RingDot,
    Cross,
    Diamond,
    Rectangle,
    Circle,
    Crescent,
    Arrow,
    FilledCircle,
    NotchedCircle,
    ThreeBars,
    CrossedSign,
};

// Traces the glyph's outline into the current path (nothing is drawn).
void TraceGlyph(cairo_t* cr, Glyph glyph);
// True for glyphs drawn as a filled shape rather than a stroke.
bool IsFilled(Glyph glyph);

// The plaque's symbols in their fixed order: spiral, triangle, waves, ring,
// cross, diamond, and round again.
Glyph PlaqueGlyph(int index);

// The symbol carved on the Cissar keypad's key in row 1 to 4 (from the top),
// left or right column.
Glyph KeypadGlyph(int row, bool right);

// One of Eldrin's four signs by the name the clue and the door's panel use
// ("filled circle", "circle with a notch", "three bars", "crossed sign").
std::optional<Glyph> SignGlyph(std::string_view name);

}  // namespace vaskar::picgen
