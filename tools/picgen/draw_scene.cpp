// Placeholder scene card: the age's colour with a soft texture and rolling
// silhouettes, the picture's name at the top and its description in the
// middle. Small pictures get only the colour and a simple shape.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

// Paints a picture in two stages on one cairo context: a shaded ground with hills, grain and a
// vignette, then a foreground picked by pixel size. Large pictures get the name, a footer and a
// text panel; middling ones get a single block of text; the rest, and those whose text won't fit,
// get a diamond. Ink and shadow both follow the brightness of the swatch's ground colour. The
// ground must come first, because it paints over the whole surface.
constexpr int kCardMinWidth = 110;
constexpr int kCardMinHeight = 90;
constexpr int kTextMinWidth = 48;
constexpr int kTextMinHeight = 24;
// The floor handed to FitText for descriptions. The card's name starts no smaller than this but
// may shrink further, to about 7, when it is too wide.
constexpr double kSmallestFont = 9.0;

// Near-black on bright grounds, near-white on the rest. The 0.55 limit must stay equal to the one
// in DarkInk, since DrawCard takes the colour from here and the choice of shadow and panel from
// there.
Colour InkOn(const Colour& ground) {
    return Luminance(ground) > 0.55 ? Colour{0.12, 0.10, 0.08} : Colour{0.96, 0.94, 0.89};
}

bool DarkInk(const Colour& ground) { return Luminance(ground) > 0.55; }

void PaintGround(const Artwork& art) {
    cairo_t* cr = art.cr;
    const int w = art.width();
    const int h = art.height();
    const auto fill = LinearGradient(0, 0, 0, h);
    AddStop(fill.get(), 0, Lighten(art.swatch.ground, 0.10));
    AddStop(fill.get(), 1, Darken(art.swatch.ground, 0.22));
    cairo_set_source(cr, fill.get());
    cairo_paint(cr);

    // Two layers of low hills or rock, as a hint of a place.
    tools::Random random(art.seed());
    for (int layer = 0; layer < 2; ++layer) {
        // The second layer sits lower, is flatter and is darkened more, so it reads as the nearer
        // one. At h = 200 the ridges run about y = 144 with a swing of 14, then y = 168 with a
        // swing of 10.
        const double base = h * (0.72 + 0.12 * layer);
        const double amplitude = h * (0.07 - 0.02 * layer);
        const double phase1 = random.between(0, 2 * std::numbers::pi);
        const double phase2 = random.between(0, 2 * std::numbers::pi);
        const double waves = random.between(1.2, 2.4);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 2) {
            const double t = static_cast<double>(x) / std::max(w, 1);
            // The weights 0.7 and 0.3 add up to 1, so the ridge never strays further than the
            // amplitude from its base line.
            const double y = base - amplitude * (std::sin(t * waves * std::numbers::pi + phase1) * 0.7 +
                                                 std::sin(t * waves * 2.9 * std::numbers::pi + phase2) * 0.3);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        SetColour(cr, Darken(art.swatch.ground, 0.35 + 0.1 * layer), 0.45);
        cairo_fill(cr);
    }
    AddGrain(art.surface, art.seed(), 0.09, std::max(w, h) / 5.0);
    DrawVignette(cr, w, h, 0.38);
}

// A diamond in the accent colour, for pictures too small for words.
void DrawTokenShape(const Artwork& art) {
    const double size = std::min(art.width(), art.height()) * 0.5;
    if (size < 4) {
        return;
    }
    cairo_t* cr = art.cr;
    const double cx = art.width() / 2.0;
    const double cy = art.height() / 2.0;
    cairo_move_to(cr, cx, cy - size / 2);
    cairo_line_to(cr, cx + size / 2, cy);
    cairo_line_to(cr, cx, cy + size / 2);
    cairo_line_to(cr, cx - size / 2, cy);
    cairo_close_path(cr);
    SetColour(cr, art.swatch.accent, 0.85);
    cairo_fill_preserve(cr);
    SetColour(cr, Darken(art.swatch.accent, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void DrawTextWithShadow(cairo_t* cr, const TextBlock& block, double cx, double top, const Colour& ink, bool dark) {
    // Light ink gets a shadow one pixel down and right, drawn first so the text lies over it.
    if (!dark) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        DrawBlockCentred(cr, block, cx + 1, top + 1);
    }
    SetColour(cr, ink);
    DrawBlockCentred(cr, block, cx, top);
}

// Just the description, filling a small picture; false if it won't be legible.
bool DrawCompact(const Artwork& art) {
    const std::string& text = art.picture.text.empty() ? art.picture.name : art.picture.text;
    const double width = art.width() - 8;
    const double height = art.height() - 4;
    const TextBlock block =
        FitText(art.cr, Face::SansBold, text, width, height, std::min(height * 0.7, 18.0), kSmallestFont);
    // Nothing has been drawn yet at this point, so the caller can still put the diamond here
    // instead.
    if (!block.fits) {
        return false;
    }
    const double top = std::round((art.height() - block.height()) / 2);
    DrawTextWithShadow(art.cr, block, art.width() / 2.0, top, InkOn(art.swatch.ground), DarkInk(art.swatch.ground));
    return true;
}

void DrawCard(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    const Colour ink = InkOn(art.swatch.ground);
    const bool dark = DarkInk(art.swatch.ground);

    // The name, letter-spaced, with a rule beneath.
    // Letter spacing gives way first, then the size, for a long name.
    double nameSize = std::clamp(h * 0.052, kSmallestFont, 14.0);
    UseFace(cr, Face::SansBold, nameSize);
    double spacing = nameSize * 0.2;
    const auto letters = static_cast<double>(art.picture.name.size());
    // TextWidth measures in the font now set on the context. Steps of 0.5 can carry the spacing
    // below zero, as from 0.3 to -0.2, which is why it is clamped with max wherever it is used
    // afterwards.
    while (spacing > 0 && TextWidth(cr, art.picture.name) + spacing * letters > w - 12) {
        spacing -= 0.5;
    }
    while (nameSize > 7 && TextWidth(cr, art.picture.name) + std::max(spacing, 0.0) * letters > w - 12) {
        nameSize -= 0.5;
        UseFace(cr, Face::SansBold, nameSize);
    }
    const double nameBaseline = std::round(6 + nameSize);
    SetColour(cr, dark ? Darken(art.swatch.accent, 0.55) : art.swatch.accent);
    const double nameWidth = DrawSpacedCentred(cr, art.picture.name, w / 2, nameBaseline, std::max(spacing, 0.0));
    // The half pixel centres the one-pixel rule on a pixel row; on a whole coordinate it would
    // blur over two.
    const double ruleY = std::round(nameBaseline + nameSize * 0.55) + 0.5;
    cairo_set_line_width(cr, 1);
    SetColour(cr, dark ? Darken(art.swatch.accent, 0.55) : art.swatch.accent, 0.55);
    cairo_move_to(cr, std::round(w / 2 - nameWidth / 2 - nameSize), ruleY);
    cairo_line_to(cr, std::round(w / 2 + nameWidth / 2 + nameSize), ruleY);
    cairo_stroke(cr);

    // The size and, when not the usual one, the language, small at the foot.
    const bool footer = h >= 120;
    if (footer) {
        UseFace(cr, Face::Sans, kSmallestFont);
        SetColour(cr, ink, 0.55);
        const std::string size = std::to_string(art.width()) + "\u00d7" + std::to_string(art.height());
        cairo_move_to(cr, std::round(w - 6 - TextWidth(cr, size)), h - 5);
        cairo_show_text(cr, size.c_str());
        if (art.picture.lang != "en-US") {
            cairo_move_to(cr, 6, h - 5);
            cairo_show_text(cr, art.picture.lang.c_str());
        }
    }

    if (art.picture.text.empty()) {
        return;
    }
    // The description on a soft panel in the middle.
    const double margin = std::max(8.0, w * 0.06);
    const double padding = std::clamp(w * 0.035, 6.0, 14.0);
    const double areaTop = ruleY + nameSize * 0.6;
    // Leaves 16 pixels for the footer text, or 6 when the picture is too low to have one.
    const double areaBottom = h - (footer ? 16 : 6);
    // At w = 400 the margin is 24 and the padding 14, so lines may be 400 - 48 - 28 = 324 wide.
    const double boxWidth = w - 2 * margin - 2 * padding;
    const double boxHeight = areaBottom - areaTop - 2 * padding;
    const TextBlock block =
        FitText(cr, Face::Sans, art.picture.text, boxWidth, boxHeight, std::clamp(h / 12, 11.0, 24.0), kSmallestFont);
    const double panelWidth = std::min(w - 2 * margin, block.widest(cr) + 2 * padding + 4);
    const double panelHeight = block.height() + 2 * padding;
    const double panelX = std::round((w - panelWidth) / 2);
    const double panelY = std::round(areaTop + (areaBottom - areaTop - panelHeight) / 2);
    RoundedRectangle(cr, panelX + 0.5, panelY + 0.5, panelWidth, panelHeight, padding * 0.8);
    if (dark) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.32);
    }
    cairo_fill_preserve(cr);
    SetColour(cr, art.swatch.accent, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DrawTextWithShadow(cr, block, w / 2, panelY + padding, ink, dark);
}

}  // namespace

void DrawScene(const Artwork& art) {
    PaintGround(art);
    // Both sides must reach the card size: 200 x 80 still goes to DrawCompact. The last test is
    // reached only when the picture is big enough for text, and its failure falls through to the
    // diamond.
    if (art.width() >= kCardMinWidth && art.height() >= kCardMinHeight) {
        DrawCard(art);
    } else if (art.width() < kTextMinWidth || art.height() < kTextMinHeight || !DrawCompact(art)) {
        DrawTokenShape(art);
    }
}

}  // namespace vaskar::picgen
