// The studio's logo for the opening: a pale moth circling a small flame
// above the studio's name. The description is "name / subline".
#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

const Colour wing{0.93, 0.89, 0.80};
const Colour flame{1.0, 0.78, 0.35};

// Draws one ellipse and its mirror image, both joined to the body at (cx, cy). The unit circle
// touches the origin, so after scaling the length and breadth are full extents measured outwards
// from the body. A negative angle lifts the tips, a positive one lowers them. Neither extent may
// be zero, as cairo rejects a scale that cannot be inverted.
void WingPair(cairo_t* cr, double cx, double cy, double length, double breadth, double angle, double alpha) {
    for (const double side : {-1.0, 1.0}) {
        SavedState saved(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, side * angle);
        cairo_scale(cr, side * length, breadth);
        cairo_arc(cr, 0.5, 0, 0.5, 0, 2 * std::numbers::pi);
        SetColour(cr, wing, alpha);
        cairo_fill(cr);
    }
}

}  // namespace

// Every measure is a fraction of size around (cx, cy), but the glow reaches beyond that: it ends
// 1.32 sizes below cy. Colour and line width stay changed on the context afterwards.
void DrawMothEmblem(cairo_t* cr, double cx, double cy, double size) {
    // The flame below, with its glow.
    const double flameY = cy + size * 0.42;
    const auto glow = RadialGradient(cx, flameY, 0, size * 0.9);
    AddStop(glow.get(), 0, flame, 0.45);
    AddStop(glow.get(), 1, flame, 0);
    cairo_set_source(cr, glow.get());
    cairo_arc(cr, cx, flameY, size * 0.9, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_move_to(cr, cx, flameY - size * 0.2);
    cairo_curve_to(cr, cx + size * 0.09, flameY - size * 0.05, cx + size * 0.07, flameY + size * 0.06, cx,
                   flameY + size * 0.07);
    cairo_curve_to(cr, cx - size * 0.07, flameY + size * 0.06, cx - size * 0.09, flameY - size * 0.05, cx,
                   flameY - size * 0.2);
    SetColour(cr, {1.0, 0.92, 0.65});
    cairo_fill(cr);

    // The moth above it.
    const double mothY = cy - size * 0.12;
    // Upper wings point up, lower wings down. The lower pair is painted second and is more
    // transparent, so the upper one shows through where they overlap.
    WingPair(cr, cx, mothY, size * 0.55, size * 0.26, -0.45, 0.92);
    WingPair(cr, cx, mothY + size * 0.05, size * 0.36, size * 0.2, 0.55, 0.75);
    cairo_save(cr);
    cairo_translate(cr, cx, mothY + size * 0.02);
    cairo_scale(cr, size * 0.045, size * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring before the fill is fine because cairo transforms path points as they are added:
    // the circle is already a narrow ellipse, and later strokes are not stretched by the scale.
    cairo_restore(cr);
    SetColour(cr, {0.45, 0.38, 0.30});
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(0.8, size * 0.02));
    cairo_move_to(cr, cx - size * 0.02, mothY - size * 0.16);
    cairo_curve_to(cr, cx - size * 0.06, mothY - size * 0.3, cx - size * 0.12, mothY - size * 0.33, cx - size * 0.16,
                   mothY - size * 0.32);
    cairo_move_to(cr, cx + size * 0.02, mothY - size * 0.16);
    cairo_curve_to(cr, cx + size * 0.06, mothY - size * 0.3, cx + size * 0.12, mothY - size * 0.33, cx + size * 0.16,
                   mothY - size * 0.32);
    cairo_stroke(cr);
}

// Lays down the ground, the emblem and then the lettering, each placed by a fraction of the
// height, so the emblem does not move when a text part is missing.
void DrawLogo(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    // Black at the edges, so the logo melts into a dark screen around it.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The warm light fades to nothing at 0.48 of the height from its centre, so the sides of a
    // wide picture stay pure black.
    const auto warmth = RadialGradient(w / 2, h * 0.48, 0, h * 0.48);
    AddStop(warmth.get(), 0, {0.25, 0.16, 0.08}, 0.7);
    AddStop(warmth.get(), 1, {0.25, 0.16, 0.08}, 0);
    cairo_set_source(cr, warmth.get());
    cairo_paint(cr);

    const auto parts = SplitParts(art.picture.text);
    const double emblem = h * 0.42;
    DrawMothEmblem(cr, w / 2, h * 0.3, emblem);

    if (!parts.empty() && !parts[0].empty()) {
        double size = std::clamp(h * 0.13, 9.0, 40.0);
        UseFace(cr, Face::SerifBold, size);
        double spacing = size * 0.12;
        const auto glyphs = static_cast<double>(parts[0].size());
        // The letter spacing shrinks along with the type, and the face is set again each time
        // because the measurement uses the context's current font. At size 20 the spacing is 2.4,
        // so ten letters add 24 to the measured width. Once the size is down to 9 the loop gives
        // up, even if the name is still too wide.
        while (size > 9 && TextWidth(cr, parts[0]) + spacing * glyphs > w * 0.9) {
            size -= 0.5;
            spacing = size * 0.12;
            UseFace(cr, Face::SerifBold, size);
        }
        SetColour(cr, wing);
        // The added 0.35 of the size lowers the baseline so the letters stay centred on 0.72 of
        // the height whatever size the loop settled on.
        DrawSpacedCentred(cr, parts[0], w / 2, h * 0.72 + size * 0.35, spacing);
    }
    if (parts.size() > 1 && !parts[1].empty()) {
        UseFace(cr, Face::Sans, std::clamp(h * 0.07, 9.0, 18.0));
        SetColour(cr, flame, 0.85);
        DrawSpacedCentred(cr, parts[1], w / 2, h * 0.9, 2);
    }
    // Applied last, so the emblem and the lettering get the same grain as the ground.
    AddGrain(art.surface, art.seed(), 0.04, h / 8);
}

}  // namespace vaskar::picgen
