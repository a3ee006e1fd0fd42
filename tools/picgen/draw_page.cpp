// A journal page: paper with a little age and, when the journals file gives
// the page's text, that text in its writer's hand and the page's sketch
// beside it; otherwise the description
// as a heading and rows of handwriting-like strokes below it. A picture much
// wider than tall is drawn as an open spread of two pages, the heading on the
// left one.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/sketches.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

const Colour paper{0.93, 0.88, 0.76};
const Colour ink{0.17, 0.16, 0.27};

// One handwritten "word": a run of humps and loops along the baseline.
// Returns the x where it ended.
double ScribbleWord(cairo_t* cr, tools::Random& random, double x, double baseline, double xHeight, double limit) {
    const int letters = 2 + random.below(6);
    cairo_move_to(cr, x, baseline);
    for (int i = 0; i < letters; ++i) {
        const double roll = random.unit();
        const double width = xHeight * random.between(0.55, 0.9);
        if (x + width > limit) {
            break;
        }
        const double slant = xHeight * 0.25;
        if (roll < 0.2) {
            // A tall loop (an l, h or k).
            const double top = baseline - xHeight * 2.1;
            cairo_curve_to(cr, x + width * 0.8, baseline - xHeight, x + width * 1.1 + slant, top,
                           x + width * 0.55 + slant, top);
            cairo_curve_to(cr, x + width * 0.2 + slant, top, x + width * 0.2, baseline - xHeight, x + width * 0.45,
                           baseline);
        } else if (roll < 0.3) {
            // A descender (a g or y).
            const double bottom = baseline + xHeight * 0.9;
            cairo_curve_to(cr, x + width * 0.5, baseline - xHeight, x + width, baseline - xHeight, x + width * 0.7,
                           bottom);
            cairo_curve_to(cr, x + width * 0.5, bottom + xHeight * 0.3, x + width * 0.2, bottom, x + width * 0.6,
                           baseline);
        } else {
            // A hump or a small round letter.
            const double rise = xHeight * random.between(0.75, 1.05);
            cairo_curve_to(cr, x + width * 0.1 + slant * 0.5, baseline - rise, x + width * 0.8 + slant * 0.5,
                           baseline - rise, x + width * 0.9, baseline);
        }
        x += width;
    }
    return x;
}

void DrawHandwriting(const Artwork& art, tools::Random& random, double top, double bottom, double left, double right) {
    cairo_t* cr = art.cr;
    const double lineGap = std::max(11.0, art.height() / 16.0);
    const double xHeight = lineGap * 0.2;
    cairo_set_line_width(cr, std::max(0.9, lineGap * 0.045));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, ink, 0.72);
    const int rows = static_cast<int>((bottom - top) / lineGap);
    for (int row = 0; row < rows; ++row) {
        const double baseline = top + lineGap * (row + 0.75);
        // Paragraphs: an indented start now and then, a short last line.
        const bool paragraphEnd = row == rows - 1 || random.unit() < 0.15;
        double x = left + (row == 0 || random.unit() < 0.12 ? lineGap * 1.2 : 0);
        const double end = paragraphEnd ? left + (right - left) * random.between(0.3, 0.7) : right;
        while (x < end - xHeight * 2) {
            x = ScribbleWord(cr, random, x, baseline + random.between(-0.6, 0.6), xHeight, end);
            cairo_stroke(cr);
            x += xHeight * random.between(1.1, 1.8);
        }
    }
}

void DrawGutter(cairo_t* cr, double w, double h) {
    const double half = w * 0.05;
    const auto fold = LinearGradient(w / 2 - half, 0, w / 2 + half, 0);
    AddStop(fold.get(), 0, {0.35, 0.25, 0.12}, 0);
    AddStop(fold.get(), 0.5, {0.35, 0.25, 0.12}, 0.45);
    AddStop(fold.get(), 1, {0.35, 0.25, 0.12}, 0);
    cairo_set_source(cr, fold.get());
    cairo_rectangle(cr, w / 2 - half, 0, 2 * half, h);
    cairo_fill(cr);
}

// Draws the heading centred over [left, right] from `top`; returns where
// the writing below it may start.
double DrawHeading(const Artwork& art, double top, double left, double right) {
    cairo_t* cr = art.cr;
    const double h = art.height();
    const double width = right - left;
    const double centre = (left + right) / 2;
    const TextBlock heading =
        FitText(cr, Face::SerifBold, art.picture.text, width, h * 0.3, std::clamp(h / 18, 11.0, 24.0), 9);
    SetColour(cr, {0.23, 0.16, 0.10});
    DrawBlockCentred(cr, heading, centre, top);
    top += heading.height() + heading.size * 0.4;
    // A short flourish under the heading.
    const double y = std::round(top) + 0.5;
    const double reach = std::min(width * 0.2, 90.0);
    cairo_set_line_width(cr, 1);
    SetColour(cr, {0.35, 0.24, 0.14}, 0.6);
    cairo_move_to(cr, centre - reach, y);
    cairo_curve_to(cr, centre - reach / 3, y - 3, centre + reach / 3, y + 3, centre + reach, y);
    cairo_stroke(cr);
    return top + heading.size * 0.6;
}

// A few faint rings and blots where something wet stood on the page; the
// journal that lay on a bed under the Taiga machine has more of them.
void DrawStains(const Artwork& art) {
    cairo_t* cr = art.cr;
    tools::Random random(art.seed() ^ 0x57a1);
    const bool stained = art.picture.name.starts_with("JOURNAL4");
    const int stains = (stained ? 3 : 1) + random.below(2);
    for (int i = 0; i < stains; ++i) {
        const double cx = random.between(0.15, 0.9) * art.width(), cy = random.between(0.1, 0.9) * art.height();
        const double r = random.between(18, stained ? 70 : 45);
        const auto blot = RadialGradient(cx, cy, r * 0.2, r);
        AddStop(blot.get(), 0, {0.55, 0.38, 0.16}, stained ? 0.10 : 0.06);
        AddStop(blot.get(), 0.85, {0.55, 0.38, 0.16}, stained ? 0.16 : 0.09);
        AddStop(blot.get(), 1, {0.55, 0.38, 0.16}, 0);
        cairo_set_source(cr, blot.get());
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, random.between(0.75, 1.0));
        cairo_translate(cr, -cx, -cy);
        cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// The page's own text in its writer's hand, inside the writing box.
void DrawWritten(const Artwork& art, const HandwrittenPage& page) {
    cairo_t* cr = art.cr;
    // The binding's shadow along the left edge.
    const double reach = art.width() * 0.05;
    const auto binding = LinearGradient(0, 0, reach, 0);
    AddStop(binding.get(), 0, {0.30, 0.21, 0.10}, 0.55);
    AddStop(binding.get(), 1, {0.30, 0.21, 0.10}, 0);
    cairo_set_source(cr, binding.get());
    cairo_rectangle(cr, 0, 0, reach, art.height());
    cairo_fill(cr);
    const PageLayout layout = PageLayoutFor(art.width(), art.height(), !page.sketch.empty());
    if (layout.sketch) DrawSketch(cr, page, *layout.sketch, art.seed());
    const WritingBox& box = layout.text;
    const TextBlock block = LayoutHandwriting(cr, page, box.width, box.height, kHandMaxSize, kHandMinSize);
    SetColour(cr, ink, 0.88);
    UseFace(cr, block.face, block.size);
    double baseline = box.top + block.ascent;
    for (const std::string& line : block.lines) {
        cairo_move_to(cr, box.left, baseline);
        cairo_show_text(cr, line.c_str());
        baseline += block.lineHeight;
    }
}

}  // namespace

void DrawPage(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    SetColour(cr, paper);
    cairo_paint(cr);
    AddGrain(art.surface, art.seed(), 0.06, std::max(w, h) / 4);
    // Browned edges.
    const auto edge = RadialGradient(w / 2, h / 2, std::min(w, h) * 0.35, std::hypot(w, h) * 0.55);
    AddStop(edge.get(), 0, {0.45, 0.32, 0.15}, 0);
    AddStop(edge.get(), 1, {0.45, 0.32, 0.15}, 0.35);
    cairo_set_source(cr, edge.get());
    cairo_paint(cr);

    const bool spread = w >= h * 1.4;
    const double margin = std::max(8.0, (spread ? w / 2 : w) * 0.09);
    const double top = std::max(6.0, h * 0.07);
    const double bottom = h - std::max(6.0, h * 0.07);
    if (art.page != nullptr) {
        DrawStains(art);
        DrawWritten(art, *art.page);
        return;
    }
    tools::Random random(art.seed() ^ 0x5eed);
    if (spread) {
        DrawGutter(cr, w, h);
    }
    const double firstRight = spread ? w / 2 - margin * 0.7 : w - margin;
    const double writingTop = art.picture.text.empty() ? top : DrawHeading(art, top, margin, firstRight);
    DrawHandwriting(art, random, writingTop, bottom, margin, firstRight);
    if (spread) {
        DrawHandwriting(art, random, top, bottom, w / 2 + margin * 0.7, w - margin);
    }
}

}  // namespace vaskar::picgen
