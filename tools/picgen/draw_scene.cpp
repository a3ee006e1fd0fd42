// Placeholder scene card: the age's colour with a soft texture and rolling
// silhouettes, the picture's name at the top and its description in the
// middle. Small pictures get only the colour and a simple shape.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "artwork.h"
#include "cairo_handles.h"
#include "text_layout.h"
#include "texture.h"

namespace vaskar::picgen {

namespace {

constexpr int card_min_width = 110;
constexpr int card_min_height = 90;
constexpr int text_min_width = 48;
constexpr int text_min_height = 24;
constexpr double smallest_font = 9.0;

Colour ink_on(const Colour& ground) {
    return luminance(ground) > 0.55 ? Colour{0.12, 0.10, 0.08} : Colour{0.96, 0.94, 0.89};
}

bool dark_ink(const Colour& ground) { return luminance(ground) > 0.55; }

void paint_ground(const Artwork& art) {
    cairo_t* cr = art.cr;
    const int w = art.width();
    const int h = art.height();
    const auto fill = linear_gradient(0, 0, 0, h);
    add_stop(fill.get(), 0, lighten(art.swatch.ground, 0.10));
    add_stop(fill.get(), 1, darken(art.swatch.ground, 0.22));
    cairo_set_source(cr, fill.get());
    cairo_paint(cr);

    // Two layers of low hills or rock, as a hint of a place.
    tools::Random random(art.seed());
    for (int layer = 0; layer < 2; ++layer) {
        const double base = h * (0.72 + 0.12 * layer);
        const double amplitude = h * (0.07 - 0.02 * layer);
        const double phase1 = random.between(0, 2 * std::numbers::pi);
        const double phase2 = random.between(0, 2 * std::numbers::pi);
        const double waves = random.between(1.2, 2.4);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 2) {
            const double t = static_cast<double>(x) / std::max(w, 1);
            const double y = base - amplitude * (std::sin(t * waves * std::numbers::pi + phase1) * 0.7 +
                                                 std::sin(t * waves * 2.9 * std::numbers::pi + phase2) * 0.3);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        set_colour(cr, darken(art.swatch.ground, 0.35 + 0.1 * layer), 0.45);
        cairo_fill(cr);
    }
    add_grain(art.surface, art.seed(), 0.09, std::max(w, h) / 5.0);
    draw_vignette(cr, w, h, 0.38);
}

// A diamond in the accent colour, for pictures too small for words.
void draw_token_shape(const Artwork& art) {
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
    set_colour(cr, art.swatch.accent, 0.85);
    cairo_fill_preserve(cr);
    set_colour(cr, darken(art.swatch.accent, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void draw_text_with_shadow(cairo_t* cr, const TextBlock& block, double cx, double top, const Colour& ink,
                           bool dark) {
    if (!dark) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        draw_block_centred(cr, block, cx + 1, top + 1);
    }
    set_colour(cr, ink);
    draw_block_centred(cr, block, cx, top);
}

// Just the description, filling a small picture; false if it won't be legible.
bool draw_compact(const Artwork& art) {
    const std::string& text = art.picture.text.empty() ? art.picture.name : art.picture.text;
    const double width = art.width() - 8;
    const double height = art.height() - 4;
    const TextBlock block = fit_text(art.cr, Face::SansBold, text, width, height,
                                     std::min(height * 0.7, 18.0), smallest_font);
    if (!block.fits) {
        return false;
    }
    const double top = std::round((art.height() - block.height()) / 2);
    draw_text_with_shadow(art.cr, block, art.width() / 2.0, top, ink_on(art.swatch.ground),
                          dark_ink(art.swatch.ground));
    return true;
}

void draw_card(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    const Colour ink = ink_on(art.swatch.ground);
    const bool dark = dark_ink(art.swatch.ground);

    // The name, letter-spaced, with a rule beneath.
    // Letter spacing gives way first, then the size, for a long name.
    double name_size = std::clamp(h * 0.052, smallest_font, 14.0);
    use_face(cr, Face::SansBold, name_size);
    double spacing = name_size * 0.2;
    const auto letters = static_cast<double>(art.picture.name.size());
    while (spacing > 0 && text_width(cr, art.picture.name) + spacing * letters > w - 12) {
        spacing -= 0.5;
    }
    while (name_size > 7 && text_width(cr, art.picture.name) + std::max(spacing, 0.0) * letters > w - 12) {
        name_size -= 0.5;
        use_face(cr, Face::SansBold, name_size);
    }
    const double name_baseline = std::round(6 + name_size);
    set_colour(cr, dark ? darken(art.swatch.accent, 0.55) : art.swatch.accent);
    const double name_width =
        draw_spaced_centred(cr, art.picture.name, w / 2, name_baseline, std::max(spacing, 0.0));
    const double rule_y = std::round(name_baseline + name_size * 0.55) + 0.5;
    cairo_set_line_width(cr, 1);
    set_colour(cr, dark ? darken(art.swatch.accent, 0.55) : art.swatch.accent, 0.55);
    cairo_move_to(cr, std::round(w / 2 - name_width / 2 - name_size), rule_y);
    cairo_line_to(cr, std::round(w / 2 + name_width / 2 + name_size), rule_y);
    cairo_stroke(cr);

    // The size and, when not the usual one, the language, small at the foot.
    const bool footer = h >= 120;
    if (footer) {
        use_face(cr, Face::Sans, smallest_font);
        set_colour(cr, ink, 0.55);
        const std::string size = std::to_string(art.width()) + "\u00d7" + std::to_string(art.height());
        cairo_move_to(cr, std::round(w - 6 - text_width(cr, size)), h - 5);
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
    const double area_top = rule_y + name_size * 0.6;
    const double area_bottom = h - (footer ? 16 : 6);
    const double box_width = w - 2 * margin - 2 * padding;
    const double box_height = area_bottom - area_top - 2 * padding;
    const TextBlock block = fit_text(cr, Face::Sans, art.picture.text, box_width, box_height,
                                     std::clamp(h / 12, 11.0, 24.0), smallest_font);
    const double panel_width = std::min(w - 2 * margin, block.widest(cr) + 2 * padding + 4);
    const double panel_height = block.height() + 2 * padding;
    const double panel_x = std::round((w - panel_width) / 2);
    const double panel_y = std::round(area_top + (area_bottom - area_top - panel_height) / 2);
    rounded_rectangle(cr, panel_x + 0.5, panel_y + 0.5, panel_width, panel_height, padding * 0.8);
    if (dark) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.32);
    }
    cairo_fill_preserve(cr);
    set_colour(cr, art.swatch.accent, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    draw_text_with_shadow(cr, block, w / 2, panel_y + padding, ink, dark);
}

}  // namespace

void draw_scene(const Artwork& art) {
    paint_ground(art);
    if (art.width() >= card_min_width && art.height() >= card_min_height) {
        draw_card(art);
    } else if (art.width() < text_min_width || art.height() < text_min_height || !draw_compact(art)) {
        draw_token_shape(art);
    }
}

}  // namespace vaskar::picgen
