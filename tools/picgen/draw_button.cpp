// A bevelled button carrying the description as its label.
#include <algorithm>
#include <cmath>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

// Paints from the back forwards: face gradient, grain, bevel, outline, then the label. The grain
// goes on before the edges and the text, so they are drawn clean over it.
void DrawButton(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    // A muted face derived from the age colour, so buttons sit in their scene.
    const Colour face = Mix(art.swatch.ground, {0.36, 0.33, 0.29}, 0.35);

    const auto fill = LinearGradient(0, 0, 0, h);
    AddStop(fill.get(), 0, Lighten(face, 0.16));
    AddStop(fill.get(), 0.5, face);
    AddStop(fill.get(), 1, Darken(face, 0.22));
    cairo_set_source(cr, fill.get());
    cairo_paint(cr);
    AddGrain(art.surface, art.seed(), 0.05, std::max(4.0, h));

    // Bevel: light on the top and left, shade on the bottom and right.
    const double bevel = h >= 20 ? 2 : 1;
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < static_cast<int>(bevel); ++i) {
        // A one-pixel line centred on a half coordinate fills exactly one pixel row. The outline
        // takes the row at 0.5, so the bevel starts at 1.5; a button 20 or taller gets a second,
        // fainter ring at 2.5.
        const double o = 1.5 + i;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.40 - 0.15 * i);
        cairo_move_to(cr, o, h - o);
        cairo_line_to(cr, o, o);
        cairo_line_to(cr, w - o, o);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45 - 0.15 * i);
        cairo_move_to(cr, w - o, o);
        cairo_line_to(cr, w - o, h - o);
        cairo_line_to(cr, o, h - o);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_source_rgba(cr, 0.05, 0.04, 0.03, 0.9);
    cairo_stroke(cr);

    // Under 9 pixels high, or without text, the button stays unlabelled.
    if (art.picture.text.empty() || h < 9) {
        return;
    }
    // Keeps the label off the bevel: at 100 by 40 the bevel is 2, leaving 86 by 34.
    const double innerWidth = w - 2 * (bevel + 5);
    const double innerHeight = h - 2 * (bevel + 1);
    TextBlock label =
        FitText(cr, Face::SansBold, art.picture.text, innerWidth, innerHeight, std::min(h * 0.5, 18.0), 8, 1.15);
    const double top = std::round((h - label.height()) / 2);
    // The shadow is drawn first, one pixel right and down, so that the label covers it.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    DrawBlockCentred(cr, label, w / 2 + 1, top + 1);
    SetColour(cr, {0.98, 0.95, 0.86});
    DrawBlockCentred(cr, label, w / 2, top);
}

}  // namespace vaskar::picgen
