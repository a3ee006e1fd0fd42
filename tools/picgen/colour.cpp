/*
 * Parses, blends and applies colours held as doubles. Lighten and Darken are both Mix towards a
 * fixed end, with the amount clamped to 0..1; Mix itself does not clamp t.
 */
#include "tools/picgen/colour.h"

#include <algorithm>
#include <charconv>

namespace vaskar::picgen {

std::optional<Colour> ParseHexColour(std::string_view text) {
    if (text.size() != 7 || text.front() != '#') {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    // from_chars stops at the first character that is not a hex digit, so all six must be digits.
    // "#ff8000" gives 0xFF8000, split into 1.0, 128/255 and 0.
    if (ec != std::errc() || end != text.data() + 7) {
        return std::nullopt;
    }
    return Colour{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Lighten(const Colour& c, double amount) { return Mix(c, {1, 1, 1}, std::clamp(amount, 0.0, 1.0)); }

Colour Darken(const Colour& c, double amount) { return Mix(c, {0, 0, 0}, std::clamp(amount, 0.0, 1.0)); }

double Luminance(const Colour& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

void SetColour(cairo_t* cr, const Colour& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* pattern, double offset, const Colour& c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

}  // namespace vaskar::picgen
