// A strip of carved symbols on dark stone, each either unlit (dim
// grey-brown) or lit (bright yellow with a glow). The symbols follow the
// plaque's fixed order (spiral, triangle, wave, ..., glyphs.h) so that every
// strip of the game shows the same set and only the lit ones differ.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/glyphs.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

const Colour stone{0.22, 0.21, 0.19};
const Colour unlit{0.45, 0.40, 0.34};
const Colour lit{1.0, 0.85, 0.16};
const Colour litCore{1.0, 0.97, 0.72};

// Strokes glyph `index` centred at (cx, cy) with half-size `r`.
void StrokeGlyph(cairo_t* cr, int index, double cx, double cy, double r, double width, const Colour& c, double alpha) {
    {
        SavedState saved(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, r, r);
        TraceGlyph(cr, PlaqueGlyph(index));
    }
    cairo_set_line_width(cr, width);
    SetColour(cr, c, alpha);
    cairo_stroke(cr);
}

void DrawTile(const Artwork& art, double x, double y, double size) {
    cairo_t* cr = art.cr;
    const double radius = size * 0.12;
    // Recessed: darker face, shadow on the upper left, light on the lower right.
    RoundedRectangle(cr, x, y, size, size, radius);
    SetColour(cr, Darken(stone, 0.35), 0.9);
    cairo_fill(cr);
    RoundedRectangle(cr, x + 1.5, y + 1.5, size - 2, size - 2, radius);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundedRectangle(cr, x + 0.5, y + 0.5, size - 1, size - 1, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_stroke(cr);
}

void DrawSymbol(const Artwork& art, int index, bool on, double cx, double cy, double size) {
    cairo_t* cr = art.cr;
    const double r = size * 0.32;
    const double width = std::max(1.5, size * 0.075);
    if (on) {
        const auto glow = RadialGradient(cx, cy, 0, size * 0.55);
        AddStop(glow.get(), 0, lit, 0.35);
        AddStop(glow.get(), 1, lit, 0.0);
        cairo_set_source(cr, glow.get());
        cairo_arc(cr, cx, cy, size * 0.55, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        for (int i = 4; i >= 1; --i) {
            StrokeGlyph(cr, index, cx, cy, r, width * (1 + i * 0.9), lit, 0.09);
        }
        StrokeGlyph(cr, index, cx, cy, r, width, lit, 1.0);
        StrokeGlyph(cr, index, cx, cy, r, width * 0.4, litCore, 0.9);
    } else {
        // Carved: a dark groove with the dim colour inside.
        StrokeGlyph(cr, index, cx + 0.8, cy + 0.8, r, width, {0, 0, 0}, 0.55);
        StrokeGlyph(cr, index, cx, cy, r, width, unlit, 1.0);
    }
}

}  // namespace

void DrawSymbols(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    SetColour(cr, stone);
    cairo_paint(cr);
    AddGrain(art.surface, art.seed(), 0.16, std::max(4.0, std::min(w, h) / 3));
    DrawVignette(cr, art.width(), art.height(), 0.45);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const auto& pattern = art.picture.variant;
    const auto count = static_cast<double>(pattern.size());
    const double slot = w / count;
    const double size = std::floor(std::min(slot * 0.8, h * 0.82));
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const double cx = slot * (static_cast<double>(i) + 0.5);
        const double cy = h / 2;
        const double x = std::round(cx - size / 2);
        const double y = std::round(cy - size / 2);
        if (size >= 12) {
            DrawTile(art, x, y, size);
        }
        DrawSymbol(art, static_cast<int>(i), pattern[i] == 'O', cx, cy, size);
    }
}

}  // namespace vaskar::picgen
