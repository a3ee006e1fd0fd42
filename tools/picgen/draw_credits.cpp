// A credits page: light text on black, the first part of the description
// (up to " / ") as a heading, the rest as paragraphs, and a small emblem at
// the bottom centre.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "artwork.h"
#include "cairo_handles.h"
#include "text_layout.h"

namespace vaskar::picgen {

namespace {

const Colour gold{0.86, 0.74, 0.45};
const Colour light{0.91, 0.89, 0.84};

// A ring holding a four-pointed star.
void draw_emblem(cairo_t* cr, double cx, double cy, double r) {
    const double pi = std::numbers::pi;
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    set_colour(cr, gold, 0.85);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double angle = i * pi / 4 - pi / 2;
        const double reach = i % 2 == 0 ? r * 0.72 : r * 0.22;
        const double x = cx + reach * std::cos(angle);
        const double y = cy + reach * std::sin(angle);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

void draw_credits(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    const double emblem_r = std::max(3.0, std::min(w, h) * 0.045);
    const double emblem_y = h - emblem_r * 2.2;
    if (std::min(w, h) >= 24) {
        draw_emblem(cr, w / 2, emblem_y, emblem_r);
    }

    auto parts = split_parts(art.picture.text);
    const double margin = std::max(6.0, w * 0.08);
    double top = std::max(4.0, h * 0.07);
    const double bottom = emblem_y - emblem_r * 2;
    if (parts.size() > 1) {
        const TextBlock heading = fit_text(cr, Face::SerifBold, parts.front(), w - 2 * margin, (bottom - top) * 0.3,
                                           std::clamp(h / 11, 10.0, 30.0), 9);
        set_colour(cr, gold);
        draw_block_centred(cr, heading, w / 2, top);
        top += heading.height() + heading.size * 0.8;
        parts.erase(parts.begin());
    }
    const TextBlock body = fit_paragraphs(cr, Face::Sans, parts, w - 2 * margin, bottom - top,
                                          std::clamp(h / 17, 10.0, 24.0), 9);
    set_colour(cr, light);
    draw_block_centred(cr, body, w / 2, std::round(top + std::max(0.0, (bottom - top - body.height()) / 2)));
}

}  // namespace vaskar::picgen
