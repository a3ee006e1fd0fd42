// The game's title in large letters across the top of a night sky, the
// description below it and an island on the horizon. An @calm area is kept
// free of stars and framed faintly, for whatever the game puts there.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

constexpr const char* kGameTitle = "Vaskar Umbrel";

// Covers the whole surface, so it must run before anything else of the picture is drawn.
void PaintSky(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double h = art.height();
    const auto sky = LinearGradient(0, 0, 0, h);
    AddStop(sky.get(), 0, {0.03, 0.04, 0.10});
    AddStop(sky.get(), 0.65, {0.07, 0.08, 0.18});
    AddStop(sky.get(), 1, {0.20, 0.14, 0.24});
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    // The grain goes on before the stars, which are then drawn over it and keep their own
    // brightness.
    AddGrain(art.surface, art.seed(), 0.03, h / 4);
    tools::Random random(art.seed());
    DrawStars(cr, random, art.width(), art.height(), 1.0 / 700, art.picture.calm);
}

// A dark island with a small tower, and the sea, along the bottom edge.
void DrawHorizon(const Artwork& art, double top) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    // The glints below pick y between seaY + 3 and h - 1. With exactly 8 left, seaY rounds to h -
    // 4 and that range shrinks to the single value h - 1, so a lower cut-off could turn it inside
    // out.
    if (h - top < 8) {
        return;
    }
    // The sea takes the lower 45 percent of the band: h = 400 and top = 344 give seaY = 375, with
    // the island rising above it.
    const double seaY = std::round(h - (h - top) * 0.45);
    SetColour(cr, {0.03, 0.04, 0.08});
    cairo_rectangle(cr, 0, seaY, w, h - seaY);
    cairo_fill(cr);
    const double left = w * 0.45;
    // Past the right edge of the picture, so the island runs out of view instead of ending in a
    // shore.
    const double right = w * 1.04;
    // One pixel below the sea's edge, so that no sky shows between island and water.
    cairo_move_to(cr, left, seaY + 1);
    cairo_curve_to(cr, left + (right - left) * 0.2, top + 6, left + (right - left) * 0.45, top,
                   left + (right - left) * 0.6, top + 4);
    cairo_curve_to(cr, left + (right - left) * 0.8, top + 8, right - 10, seaY - 6, right, seaY + 1);
    cairo_close_path(cr);
    SetColour(cr, {0.02, 0.02, 0.05});
    cairo_fill(cr);
    // The tower and its lamp.
    const double tx = left + (right - left) * 0.62;
    const double tower = std::max(6.0, (seaY - top) * 0.9);
    cairo_rectangle(cr, tx - 2, top + 3 - tower, 4, tower);
    cairo_fill(cr);
    // Centred 2 above the tower's top edge. The gradient reaches zero alpha at the arc's own
    // radius of 9, which leaves the glow without a visible rim.
    const auto lamp = RadialGradient(tx, top + 1 - tower, 0, 9);
    AddStop(lamp.get(), 0, {1.0, 0.86, 0.5}, 0.9);
    AddStop(lamp.get(), 1, {1.0, 0.86, 0.5}, 0);
    cairo_set_source(cr, lamp.get());
    cairo_arc(cr, tx, top + 1 - tower, 9, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    // Glints on the water.
    tools::Random random(art.seed() ^ 0xa11);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < static_cast<int>(w / 12); ++i) {
        const double x = random.between(0, w);
        // The half pixel centres the 1 wide line on a pixel row; on a whole number it would blur
        // over two rows.
        const double y = std::round(random.between(seaY + 3, h - 1)) + 0.5;
        cairo_set_source_rgba(cr, 0.7, 0.75, 0.95, random.between(0.08, 0.25));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + random.between(3, 10), y);
        cairo_stroke(cr);
    }
}

// Returns the lower edge of the title's line, from which DrawTitle places the description.
double DrawGameTitle(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    double size = std::min(h * 0.16, 72.0);
    UseFace(cr, Face::SerifBold, size);
    // Text width grows roughly in step with size, so one correction is enough: w = 400 and a title
    // 440 wide give 352 / 440 = 0.8, and size 64 becomes 51.2.
    const double fit = (w * 0.88) / TextWidth(cr, kGameTitle);
    if (fit < 1) {
        size *= fit;
        // The extents and widths measured below come from the face set on the context, so it has
        // to be set again at the new size.
        UseFace(cr, Face::SerifBold, size);
    }
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    const double baseline = std::round(h * 0.05 + extents.ascent * 0.9);
    const double width = TextWidth(cr, kGameTitle);
    const double x = std::round((w - width) / 2);

    cairo_move_to(cr, x + 2, baseline + 3);
    cairo_text_path(cr, kGameTitle);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_fill(cr);

    // cairo_fill used up the shadow's path, so the letters are traced again, this time over the
    // shadow.
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, kGameTitle);
    const auto gold = LinearGradient(0, baseline - extents.ascent * 0.8, 0, baseline);
    AddStop(gold.get(), 0, {1.0, 0.93, 0.66});
    AddStop(gold.get(), 1, {0.80, 0.56, 0.20});
    cairo_set_source(cr, gold.get());
    // Keeps the path for the outline stroke that follows.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.8, size / 40));
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.04, 0.9);
    cairo_stroke(cr);
    return baseline + extents.descent;
}

}  // namespace

void DrawTitle(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    const auto& calm = art.picture.calm;
    PaintSky(art);
    // Normally the horizon starts at 86 percent of the height, but at least 12 below the calm
    // area: with h = 400 it is 344, and a calm area ending at 350 moves it to 362.
    DrawHorizon(art, calm ? std::max<double>(calm->y1 + 12, h * 0.86) : h * 0.86);

    const double titleBottom = DrawGameTitle(art);
    if (calm) {
        // A faint backdrop a little larger than the calm area, without an
        // edge for whatever sits there to collide with.
        constexpr double reach = 10;
        RoundedRectangle(cr, calm->x0 - reach, calm->y0 - reach, calm->x1 - calm->x0 + 2 * reach,
                         calm->y1 - calm->y0 + 2 * reach, 12);
        cairo_set_source_rgba(cr, 0.55, 0.6, 0.9, 0.04);
        cairo_fill(cr);
    }
    if (art.picture.text.empty()) {
        return;
    }
    const double top = titleBottom + h * 0.02;
    // Without a calm area the description may reach down to 80 percent of the height. One that
    // starts more than 12 below top ends it sooner: h = 400, top = 100 and y0 = 200 give 192.
    const double bottom = calm && calm->y0 > top + 12 ? calm->y0 - h * 0.02 : h * 0.8;
    const TextBlock block =
        FitText(cr, Face::Sans, art.picture.text, w * 0.8, bottom - top, std::clamp(h / 26, 10.0, 18.0), 9);
    SetColour(cr, {0.80, 0.82, 0.92});
    // Splits the spare height evenly: a block 40 high between 100 and 192 starts at 126.
    DrawBlockCentred(cr, block, w / 2, std::round(top + (bottom - top - block.height()) / 2));
}

}  // namespace vaskar::picgen
