// Small drawn objects: a golden key, the map of Gaelin on parchment with its
// three places where the big map has them, and an open book. The key and the book stand on a transparent ground.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/sketches.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

// Upright: the bow at the top, the bit at the bottom pointing right.
void DrawKey(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    const double unit = std::min(w / 15.0, h / 33.0);
    cairo_translate(cr, (w - 15 * unit) / 2, (h - 33 * unit) / 2);
    cairo_scale(cr, unit, unit);

    // Outline first at double width, then the fill over it, so that only
    // the outer edge of the overlapping parts shows.
    auto trace = [cr] {
        cairo_new_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 7.5, 6.8, 5.6, 0, 2 * std::numbers::pi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 7.5, 6.8, 2.4, 2 * std::numbers::pi, 0);  // the hole
        cairo_rectangle(cr, 6, 12, 3, 20);                               // shaft
        cairo_rectangle(cr, 9, 24, 4, 2.6);                              // bit, upper tooth
        cairo_rectangle(cr, 9, 28.8, 4.5, 3.2);                          // bit, lower tooth
    };
    trace();
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.04);
    cairo_stroke(cr);
    trace();
    const auto gold = LinearGradient(0, 0, 15, 0);
    AddStop(gold.get(), 0, {1.0, 0.90, 0.50});
    AddStop(gold.get(), 0.5, {0.95, 0.74, 0.22});
    AddStop(gold.get(), 1, {0.72, 0.50, 0.10});
    cairo_set_source(cr, gold.get());
    cairo_fill(cr);
    // A glint on the bow.
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
    cairo_arc(cr, 7.5, 6.8, 4.0, std::numbers::pi * 1.05, std::numbers::pi * 1.45);
    cairo_stroke(cr);
}

void DrawMap(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    cairo_set_source_rgb(cr, 0.90, 0.83, 0.64);
    cairo_paint(cr);
    AddGrain(art.surface, art.seed(), 0.07, std::max(3.0, std::min(w, h) / 4));
    // Sea tint around the island, then the island: a ring of random radii.
    tools::Random random(art.seed());
    const double cx = w * 0.5;
    const double cy = h * 0.52;
    const double rx = w * 0.33;
    const double ry = h * 0.32;
    const int points = 11;
    std::vector<double> radius(points);
    for (auto& r : radius) {
        r = random.between(0.75, 1.1);
    }
    auto point = [&](int i) {
        const double angle = 2 * std::numbers::pi * i / points;
        const double r = radius[static_cast<std::size_t>(i % points)];
        return std::pair{cx + rx * r * std::cos(angle), cy + ry * r * std::sin(angle)};
    };
    for (int i = 0; i <= points; ++i) {
        const auto [x0, y0] = point(i);
        const auto [x1, y1] = point(i + 1);
        if (i == 0) {
            cairo_move_to(cr, (x0 + x1) / 2, (y0 + y1) / 2);
        } else {
            cairo_curve_to(cr, x0, y0, x0, y0, (x0 + x1) / 2, (y0 + y1) / 2);
        }
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.35, 0.55, 0.60, 0.35);
    cairo_set_line_width(cr, std::max(2.0, h * 0.1));
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.66, 0.70, 0.42);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.36, 0.25, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The three places, where the map of Gaelin puts them on the island:
    // the gilded sphere, the linking cave and the study.
    const double left = cx - rx, top = cy - ry;
    for (const MapPlace& place : kGaelinPlaces) {
        const double px = left + 2 * rx * place.x, py = top + 2 * ry * place.y;
        const double r = std::max(1.5, h * 0.06);
        if (place.name == "sphere") {
            cairo_arc(cr, px, py, r, 0, 2 * std::numbers::pi);
            cairo_set_source_rgb(cr, 0.95, 0.76, 0.20);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.45, 0.30, 0.05);
            cairo_set_line_width(cr, std::max(0.8, h * 0.02));
            cairo_stroke(cr);
        } else if (place.name == "cave") {
            cairo_move_to(cr, px - r * 1.2, py + r);
            cairo_arc(cr, px, py + r * 0.2, r * 1.2, std::numbers::pi, 2 * std::numbers::pi);
            cairo_line_to(cr, px + r * 1.2, py + r);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0.15, 0.11, 0.08);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, px - r, py - r * 0.6, 2 * r, 1.6 * r);
            cairo_move_to(cr, px - r * 1.3, py - r * 0.5);
            cairo_line_to(cr, px, py - r * 1.6);
            cairo_line_to(cr, px + r * 1.3, py - r * 0.5);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0.70, 0.12, 0.08);
            cairo_fill(cr);
        }
    }
    // Worn edge.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_source_rgba(cr, 0.45, 0.30, 0.12, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// An open book seen from slightly above, on a transparent ground.
void DrawBook(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double unit = std::min(art.width(), art.height()) / 32.0;
    cairo_translate(cr, (art.width() - 32 * unit) / 2, (art.height() - 32 * unit) / 2);
    cairo_scale(cr, unit, unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Cover.
    cairo_move_to(cr, 1.5, 9);
    cairo_line_to(cr, 16, 12);
    cairo_line_to(cr, 30.5, 9);
    cairo_line_to(cr, 30.5, 27);
    cairo_line_to(cr, 16, 30);
    cairo_line_to(cr, 1.5, 27);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.55, 0.16, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.22, 0.06, 0.04);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Two pages curving up from the spine.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 16, 27.5);
        cairo_curve_to(cr, 16 + side * 5, 24.5, 16 + side * 10, 24.5, 16 + side * 13.5, 25.5);
        cairo_line_to(cr, 16 + side * 13.5, 6.5);
        cairo_curve_to(cr, 16 + side * 10, 5.5, 16 + side * 5, 5.5, 16, 9);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.97, 0.94, 0.84);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.30, 0.24, 0.18);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        // Lines of writing.
        cairo_set_source_rgba(cr, 0.25, 0.25, 0.40, 0.8);
        cairo_set_line_width(cr, 0.9);
        for (int line = 0; line < 5; ++line) {
            const double y = 11 + line * 3;
            cairo_move_to(cr, 16 + side * 3, y + 0.6);
            cairo_line_to(cr, 16 + side * (line == 4 ? 7 : 11), y);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void DrawIcon(const Artwork& art) {
    SavedState saved(art.cr);
    if (art.picture.variant == "key") {
        DrawKey(art);
    } else if (art.picture.variant == "map") {
        DrawMap(art);
    } else {
        DrawBook(art);
    }
}

}  // namespace vaskar::picgen
