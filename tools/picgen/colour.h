// Colours as cairo likes them: red, green and blue in 0..1.
#pragma once

#include <optional>
#include <string_view>

#include <cairo.h>

namespace vaskar::picgen {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

// "#rrggbb"; nothing if malformed.
std::optional<Colour> ParseHexColour(std::string_view text);

Colour Mix(const Colour& a, const Colour& b, double t);
Colour Lighten(const Colour& c, double amount);  // towards white
Colour Darken(const Colour& c, double amount);   // towards black
double Luminance(const Colour& c);               // perceived brightness, 0..1

void SetColour(cairo_t* cr, const Colour& c, double alpha = 1.0);

// Adds a colour stop to a gradient.
void AddStop(cairo_pattern_t* pattern, double offset, const Colour& c, double alpha = 1.0);

}  // namespace vaskar::picgen
