// A credits page: light text on black. With the credits file's page: its
// title, its groups of credits set in three columns (name, what it does,
// licence) and its plain lines, above the page's mark, drawn exactly in the
// mark's box: a ring holding a star on the first pages, the studio's moth
// and name on the last. Without it: the description, the first part (up to
// " / ") as a heading, and a ring at the bottom centre.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "artwork.h"
#include "cairo_handles.h"
#include "text_layout.h"

namespace vaskar::picgen {

namespace {

using tools::CreditsLine;

const Colour gold{0.86, 0.74, 0.45};
const Colour light{0.91, 0.89, 0.84};
const Colour dim{0.62, 0.60, 0.56};

// A ring holding a four-pointed star.
void draw_ring_emblem(cairo_t* cr, double cx, double cy, double r) {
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

// The studio's logo in the box: the moth over the name.
void draw_studio_logo(cairo_t* cr, const tools::PixelBox& box) {
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    const double cx = box.x0 + w / 2;
    const double name_size = std::round(h * 0.22);
    const double moth = h - name_size * 1.5;
    draw_moth_emblem(cr, cx, box.y0 + moth * 0.5, moth);
    use_face(cr, Face::SerifBold, name_size);
    const std::string name = "Tallowmoth Studio";
    double spacing = name_size * 0.1;
    while (text_width(cr, name) + spacing * static_cast<double>(name.size()) > w - 4 && spacing > 0) spacing -= 0.5;
    set_colour(cr, {0.93, 0.89, 0.80});
    draw_spaced_centred(cr, name, cx, box.y1 - name_size * 0.35, std::max(0.0, spacing));
}

struct Sizes {
    double body, title, group, line;  // font sizes and the body's line height
};
Sizes sizes_for(double body, int page) {
    return {body, std::round(body * (page == 1 ? 2.6 : 1.75)), body * 0.92, std::round(body * 1.42)};
}

struct Columns {
    double name, what, licence;  // widest text of each column
};

Columns columns_of(cairo_t* cr, const tools::CreditsPage& page, const Sizes& s) {
    Columns c{0, 0, 0};
    for (const CreditsLine& line : page.lines) {
        if (line.kind != CreditsLine::Kind::Credit) continue;
        use_face(cr, Face::SansBold, s.body);
        c.name = std::max(c.name, text_width(cr, line.text));
        use_face(cr, Face::Sans, s.body);
        c.what = std::max(c.what, text_width(cr, line.what));
        use_face(cr, Face::Sans, s.body * 0.92);
        c.licence = std::max(c.licence, text_width(cr, line.licence));
    }
    return c;
}

double height_of(cairo_t* cr, const tools::CreditsPage& page, const Sizes& s, double width) {
    double h = 0;
    for (const CreditsLine& line : page.lines) {
        switch (line.kind) {
        case CreditsLine::Kind::Title: h += s.title * 1.5; break;
        case CreditsLine::Kind::Group: h += s.line * 1.45; break;
        case CreditsLine::Kind::Credit: h += s.line; break;
        case CreditsLine::Kind::Gap: h += s.line * 0.6; break;
        case CreditsLine::Kind::Text:
            use_face(cr, Face::Sans, s.body);
            h += s.line * static_cast<double>(wrap_words(cr, line.text, width).size());
            break;
        }
    }
    return h;
}

constexpr double kGutter = 14;  // between the columns of a credit

bool fits(cairo_t* cr, const tools::CreditsPage& page, const Sizes& s, double width, double height) {
    const Columns c = columns_of(cr, page, s);
    if (c.name + c.what + c.licence + 2 * kGutter > width) return false;
    for (const CreditsLine& line : page.lines) {
        if (line.kind != CreditsLine::Kind::Title) continue;
        use_face(cr, Face::SerifBold, s.title);
        if (text_width(cr, line.text) > width) return false;
    }
    return height_of(cr, page, s, width) <= height;
}

void draw_group(cairo_t* cr, const std::string& text, double centre, double baseline, double size, double reach) {
    use_face(cr, Face::SansBold, size);
    set_colour(cr, gold);
    const double half = draw_spaced_centred(cr, text, centre, baseline, 1.2) / 2;
    cairo_set_line_width(cr, 1);
    set_colour(cr, gold, 0.45);
    const double y = std::round(baseline - size * 0.33) + 0.5;
    cairo_move_to(cr, centre - reach, y);
    cairo_line_to(cr, centre - half - 10, y);
    cairo_move_to(cr, centre + half + 10, y);
    cairo_line_to(cr, centre + reach, y);
    cairo_stroke(cr);
}

void draw_page_text(const Artwork& art, const tools::CreditsPage& page) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double margin = std::round(w * 0.05);
    const double width = w - 2 * margin;
    const double top = std::round(art.height() * 0.05);
    const double bottom = page.mark.y0 - 12;
    Sizes s = sizes_for(16, page.number);
    for (double body = 16; body >= 11; body -= 0.5) {
        s = sizes_for(body, page.number);
        if (fits(cr, page, s, width, bottom - top)) break;
    }
    const Columns c = columns_of(cr, page, s);
    const double table = c.name + c.what + c.licence + 2 * kGutter;
    const double name_right = std::round((w - table) / 2 + c.name);
    const double what_left = name_right + kGutter;
    const double licence_left = what_left + c.what + kGutter;
    double y = top + std::max(0.0, std::round((bottom - top - height_of(cr, page, s, width)) / 2));
    for (const CreditsLine& line : page.lines) {
        switch (line.kind) {
        case CreditsLine::Kind::Title:
            use_face(cr, Face::SerifBold, s.title);
            set_colour(cr, gold);
            draw_centred(cr, line.text, w / 2, y + s.title);
            y += s.title * 1.5;
            break;
        case CreditsLine::Kind::Group:
            y += s.line * 0.45;
            draw_group(cr, line.text, w / 2, y + s.group, s.group, std::max(table, width * 0.6) / 2);
            y += s.line;
            break;
        case CreditsLine::Kind::Credit: {
            const double baseline = y + s.body;
            use_face(cr, Face::SansBold, s.body);
            set_colour(cr, light);
            cairo_move_to(cr, name_right - text_width(cr, line.text), baseline);
            cairo_show_text(cr, line.text.c_str());
            use_face(cr, Face::Sans, s.body);
            set_colour(cr, light, 0.9);
            cairo_move_to(cr, what_left, baseline);
            cairo_show_text(cr, line.what.c_str());
            use_face(cr, Face::Sans, s.body * 0.92);
            set_colour(cr, dim);
            cairo_move_to(cr, licence_left, baseline);
            cairo_show_text(cr, line.licence.c_str());
            y += s.line;
            break;
        }
        case CreditsLine::Kind::Gap:
            y += s.line * 0.6;
            break;
        case CreditsLine::Kind::Text:
            use_face(cr, Face::Sans, s.body);
            set_colour(cr, light);
            for (const std::string& wrapped : wrap_words(cr, line.text, width)) {
                draw_centred(cr, wrapped, w / 2, y + s.body);
                y += s.line;
            }
            break;
        }
    }
}

// The placeholder: the catalogue's description.
void draw_description(const Artwork& art, double bottom) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    auto parts = split_parts(art.picture.text);
    const double margin = std::max(6.0, w * 0.08);
    double top = std::max(4.0, h * 0.07);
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

}  // namespace

void draw_credits(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    if (art.credits != nullptr) {
        const tools::PixelBox& mark = art.credits->mark;
        SavedState saved(cr);
        cairo_rectangle(cr, mark.x0, mark.y0, mark.x1 - mark.x0, mark.y1 - mark.y0);
        cairo_clip(cr);
        if (art.credits->number == 4) {
            draw_studio_logo(cr, mark);
        } else {
            const double r = std::min(mark.x1 - mark.x0, mark.y1 - mark.y0) / 2.0 - 2;
            draw_ring_emblem(cr, (mark.x0 + mark.x1) / 2.0, (mark.y0 + mark.y1) / 2.0, r);
        }
        cairo_reset_clip(cr);
        draw_page_text(art, *art.credits);
        return;
    }
    const double emblem_r = std::max(3.0, std::min(w, h) * 0.045);
    const double emblem_y = h - emblem_r * 2.2;
    if (std::min(w, h) >= 24) {
        draw_ring_emblem(cr, w / 2, emblem_y, emblem_r);
    }
    draw_description(art, emblem_y - emblem_r * 2);
}

}  // namespace vaskar::picgen
