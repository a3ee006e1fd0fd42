// The journals' sketches: ink drawings with a slightly unsteady line, the
// words on them in the writer's own hand.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "media/cairo_handles.h"
#include "tools/common/clues.h"
#include "tools/common/random.h"
#include "tools/picgen/colour.h"
#include "tools/picgen/glyphs.h"
#include "tools/picgen/sketches.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

// Draws a page's named sketch inside its box. DrawSketch finds the name in a fixed table, clips to
// the box and passes a Pen to the matching function. That function traces cairo paths and calls
// the Pen, which bends each path slightly and then inks and clears it. Chance comes from the one
// generator in the Pen, so a seed repeats its drawing, but an added or reordered stroke changes
// the ones after it. Sketches built on a clue read it from the page and throw when it is missing
// or yields nothing to draw.
const Colour inkColour{0.17, 0.16, 0.27};

// A pen for one sketch: it strokes whatever path has been traced with a
// line that wanders a little, as a hand does.
class Pen {
public:
    // Borrows the context without taking a reference and changes its line caps and joins;
    // DrawSketch saves the state beforehand so that this ends with the sketch.
    Pen(cairo_t* cr, std::uint64_t seed, Face hand) : cr_(cr), random_(seed), hand_(hand) {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    }

    cairo_t* cr() const { return cr_; }
    tools::Random& random() { return random_; }

    // Strokes the current path in ink and clears it.
    void ink(double width, double alpha = 0.85) {
        // The wobble has to come before the stroke, as it swaps the path itself. Its two sines can
        // add up to 1.4 times the amplitude, so here a point moves at most 0.98 pixels along each
        // axis.
        wobble(0.7);
        cairo_set_line_width(cr_, width);
        SetColour(cr_, inkColour, alpha);
        cairo_stroke(cr_);
    }

    // Fills the current path in ink and clears it.
    void fill(double alpha = 0.8) {
        wobble(0.4);
        SetColour(cr_, inkColour, alpha);
        cairo_fill(cr_);
    }

    void line(double x0, double y0, double x1, double y1, double width) {
        // Starts a new subpath without clearing the path, so anything still pending would be
        // stroked along with the line.
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        ink(width);
    }

    // Parallel strokes at 45 degrees across the rectangle, clipped to the
    // current path (which is consumed): shading.
    void hatch(double x, double y, double w, double h, double spacing, double alpha = 0.5) {
        // The clip must not outlive the shading, and the saved state ends it on return. Clipping
        // uses up the outline, so callers that also want an edge trace or append it again.
        SavedState saved(cr_);
        cairo_clip(cr_);
        // Starting h to the left lets the slanting strokes reach the top left corner. A 24 x 18
        // area at spacing 3 takes d from -18 to 21, which is 14 strokes.
        for (double d = -h; d < w; d += spacing) {
            cairo_move_to(cr_, x + d, y + h);
            cairo_line_to(cr_, x + d + h, y);
        }
        ink(0.9, alpha);
    }

    // A glyph of the game, centred on (cx, cy), r its half-size.
    void glyph(Glyph g, double cx, double cy, double r, double width) {
        {
            // Only the tracing is scaled. Cairo keeps the traced points when the state is
            // restored, so the line width and wobble below are in page pixels and don't grow with
            // r.
            SavedState saved(cr_);
            cairo_translate(cr_, cx, cy);
            cairo_scale(cr_, r, r);
            TraceGlyph(cr_, g);
        }
        IsFilled(g) ? fill(0.85) : ink(width);
    }

    // Words in the writer's hand, centred on x, the baseline at y.
    void write(const std::string& text, double x, double baseline, double size) {
        UseFace(cr_, hand_, size);
        SetColour(cr_, inkColour, 0.88);
        DrawCentred(cr_, text, x, baseline);
    }

private:
    // Replaces the current path by a flattened copy whose points are moved
    // by a slow, smooth wander of up to `amplitude` pixels.
    void wobble(double amplitude) {
        // Flattening turns curves into short lines, so only moves, lines and closes need handling.
        // The copy belongs to this method and is destroyed at the end.
        cairo_path_t* path = cairo_copy_path_flat(cr_);
        cairo_new_path(cr_);
        // Fresh phases on each call make two strokes over the same path wander differently. This
        // takes four numbers from the generator, even for an empty path.
        std::array<double, 4> phase{};
        for (double& p : phase) p = random_.between(0, 2 * std::numbers::pi);
        double travelled = 0, lastX = 0, lastY = 0;
        const auto to = [&](double x, double y, bool move) {
            // The offset depends on the distance drawn so far, not on the position. The sine over
            // 23 repeats about every 145 pixels and the one over 8 every 50, a slow drift with a
            // smaller tremor on it.
            const double dx =
                amplitude * (std::sin(travelled / 23 + phase[0]) + 0.4 * std::sin(travelled / 8 + phase[1]));
            const double dy =
                amplitude * (std::sin(travelled / 19 + phase[2]) + 0.4 * std::sin(travelled / 7 + phase[3]));
            move ? cairo_move_to(cr_, x + dx, y + dy) : cairo_line_to(cr_, x + dx, y + dy);
        };
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t& d = path->data[i];
            switch (d.header.type) {
            case CAIRO_PATH_MOVE_TO:
                lastX = path->data[i + 1].point.x;
                lastY = path->data[i + 1].point.y;
                to(lastX, lastY, true);
                break;
            case CAIRO_PATH_LINE_TO: {
                const double x = path->data[i + 1].point.x, y = path->data[i + 1].point.y;
                const double length = std::hypot(x - lastX, y - lastY);
                // Long lines are cut up so that they can bend on the way: 23 pixels give 4 steps
                // of 5.75. The minimum of one step keeps short lines, even of zero length, and
                // avoids dividing by zero.
                const int steps = std::max(1, static_cast<int>(length / 5));
                for (int s = 1; s <= steps; ++s) {
                    const double t = static_cast<double>(s) / steps;
                    travelled += length / steps;
                    to(lastX + (x - lastX) * t, lastY + (y - lastY) * t, false);
                }
                lastX = x;
                lastY = y;
                break;
            }
            case CAIRO_PATH_CLOSE_PATH:
                // Joins the shifted end to the shifted start, so the outline stays closed. lastX
                // and lastY need no update, as cairo puts a move after each close in a copied
                // path.
                cairo_close_path(cr_);
                break;
            case CAIRO_PATH_CURVE_TO:  // a flattened path has none
                break;
            }
        }
        cairo_path_destroy(path);
    }

    cairo_t* cr_;
    tools::Random random_;
    Face hand_;
};

// A closed blob through `points` irregular points round an ellipse.
void TraceBlob(Pen& pen, double cx, double cy, double rx, double ry, int points, double roughness) {
    // The ring points act as control points, and the curve runs from the middle of one ring edge
    // to the middle of the next. `points` must be positive, because indices are taken modulo it.
    // The path is left for the caller to ink or hatch.
    cairo_t* cr = pen.cr();
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        // Dents may go deeper than bulges: a roughness of 0.3 gives factors from 0.7 to 1.18.
        const double r = pen.random().between(1 - roughness, 1 + roughness * 0.6);
        ring.push_back({cx + rx * r * std::cos(angle), cy + ry * r * std::sin(angle)});
    }
    const auto mid = [&](int i) {
        const auto& a = ring[static_cast<std::size_t>(i % points)];
        const auto& b = ring[static_cast<std::size_t>((i + 1) % points)];
        return std::pair{(a.first + b.first) / 2, (a.second + b.second) / 2};
    };
    const auto start = mid(0);
    cairo_move_to(cr, start.first, start.second);
    for (int i = 1; i <= points; ++i) {
        const auto& p = ring[static_cast<std::size_t>(i % points)];
        const auto m = mid(i);
        // With both control points on the ring point, the curve leaves and arrives along the
        // ring's edges, so neighbouring pieces meet without a corner.
        cairo_curve_to(cr, p.first, p.second, p.first, p.second, m.first, m.second);
    }
    cairo_close_path(cr);
}

// An arrow from (x0, y0) to (x1, y1) with a small head.
void Arrow(Pen& pen, double x0, double y0, double x1, double y1, double head) {
    cairo_t* cr = pen.cr();
    const double angle = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_move_to(cr, x1 - head * std::cos(angle - 0.45), y1 - head * std::sin(angle - 0.45));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - head * std::cos(angle + 0.45), y1 - head * std::sin(angle + 0.45));
    pen.ink(1.3);
}

// The clue of `puzzle` on the page, or an error naming the sketch.
const std::string& ClueOf(const HandwrittenPage& page, const std::string& puzzle) {
    // The reference returned points into page.clues and lives only as long as the page.
    const auto clue = page.clues.find(puzzle);
    if (clue == page.clues.end()) {
        throw std::runtime_error("the sketch " + page.sketch + " needs the page's clue to " + puzzle);
    }
    return clue->second;
}

// --- the sketches ---------------------------------------------------------

// Gaelin from above: the island, the sea round it, and its three places.
void GaelinIsland(Pen& pen, const HandwrittenPage&, const WritingBox& b) {
    cairo_t* cr = pen.cr();
    // The map takes at most 72% of the box's height, which leaves room for the name below. For a
    // box of 300 x 500, h is min(360, 315) = 315 and the map starts 185 * 0.35, about 65, below
    // the top.
    const double w = b.width, h = std::min(b.height * 0.72, w * 1.05);
    const double x = b.left, y = b.top + (b.height - h) * 0.35;
    TraceBlob(pen, x + w / 2, y + h / 2, w * 0.44, h * 0.42, 13, 0.16);
    pen.ink(1.8);
    for (int i = 0; i < 6; ++i) {  // the sea's ripples
        const double wx = x + pen.random().between(0, w * 0.85),
                     wy = y + (i % 2 ? h * 0.93 : h * 0.05) + pen.random().between(-4, 4);
        cairo_move_to(cr, wx, wy);
        cairo_curve_to(cr, wx + 6, wy - 4, wx + 10, wy + 4, wx + 16, wy);
        pen.ink(0.9, 0.6);
    }
    const double size = std::clamp(w * 0.075, 15.0, 20.0);
    for (const MapPlace& place : kGaelinPlaces) {
        const double px = x + w * place.x, py = y + h * place.y;
        if (place.name == "sphere") {
            TraceBlob(pen, px, py + 9, 14, 6, 7, 0.2);  // its rock
            pen.ink(1.2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, 8, 0, 2 * std::numbers::pi);
            pen.ink(1.5);
            pen.line(px - 8, py, px + 8, py, 0.8);
        } else if (place.name == "cave") {
            cairo_move_to(cr, px - 11, py + 7);
            cairo_curve_to(cr, px - 11, py - 11, px + 11, py - 11, px + 11, py + 7);
            cairo_close_path(cr);
            pen.hatch(px - 12, py - 10, 24, 18, 3, 0.7);
            // The hatching used up the first outline as its clip, so the arch is traced again,
            // this time left open at the foot.
            cairo_move_to(cr, px - 11, py + 7);
            cairo_curve_to(cr, px - 11, py - 11, px + 11, py - 11, px + 11, py + 7);
            pen.ink(1.4);
        } else {
            // Any other place gets this house, so a new name in kGaelinPlaces still shows up on
            // the map.
            cairo_rectangle(cr, px - 10, py - 4, 20, 14);
            cairo_move_to(cr, px - 13, py - 3);
            cairo_line_to(cr, px, py - 14);
            cairo_line_to(cr, px + 13, py - 3);
            pen.ink(1.4);
        }
        pen.write(std::string(place.name), px, py + 26, size);
    }
    // North, and the island's name.
    Arrow(pen, x + w * 0.9, y + h * 0.2, x + w * 0.9, y + h * 0.05, 6);
    pen.write("N", x + w * 0.9, y + h * 0.05 - 5, size * 0.9);
    pen.write("Gaelin", x + w / 2, y + h + size * 1.8, size * 1.3);
}

// The Taiga console's two gauges standing as the clue says: a scale with
// the marks a, b and c from the top, the pointer at its mark.
void TaigaGauges(Pen& pen, const HandwrittenPage& page, const WritingBox& b) {
    const auto setting = tools::GaugeSettingOf(ClueOf(page, "taiga-gauges"));
    if (!setting) throw std::runtime_error("the taiga-gauges clue names no marks");
    const double size = 18;
    const double gaugeH = std::min(b.height * 0.55, 230.0), gaugeW = b.width * 0.16;
    const double top = b.top + b.height * 0.12;
    const std::array<std::pair<const char*, char>, 2> gauges{{{"green", setting->green}, {"blue", setting->blue}}};
    std::array<double, 2> pointerY{};
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        const double cx = b.left + b.width * (i == 0 ? 0.3 : 0.72);
        cairo_t* cr = pen.cr();
        RoundedRectangle(cr, cx - gaugeW / 2, top, gaugeW, gaugeH, gaugeW * 0.3);
        pen.ink(1.8);
        for (int mark = 0; mark < 3; ++mark) {
            const double my = top + gaugeH * (0.2 + 0.3 * mark);
            pen.line(cx - gaugeW / 2, my, cx - gaugeW * 0.15, my, 1.2);
            // The marks are written on the outer side, clear of the balance line.
            const double lx = i == 0 ? cx - gaugeW / 2 - size * 0.8 : cx + gaugeW / 2 + size * 0.8;
            if (i == 1) pen.line(cx + gaugeW * 0.15, my, cx + gaugeW / 2, my, 1.2);
            pen.write(std::string(1, static_cast<char>('a' + mark)), lx, my + size * 0.3, size);
        }
        // This repeats the formula for the marks with the clue's letter as index, so both must
        // change together. For 'b' it is 0.2 + 0.3 * 1 = 0.5, or 115 pixels down a gauge of 230.
        // Letters are expected to run from 'a' to 'c'.
        const double py = top + gaugeH * (0.2 + 0.3 * (gauges[i].second - 'a'));
        pointerY[i] = py;
        cairo_move_to(cr, cx + gaugeW * 0.35, py - 7);
        cairo_line_to(cr, cx - gaugeW * 0.12, py);
        cairo_line_to(cr, cx + gaugeW * 0.35, py + 7);
        cairo_close_path(cr);
        pen.fill();
        pen.write(gauges[i].first, cx, top + gaugeH + size * 1.4, size);
    }
    // The balance between them.
    const double left = b.left + b.width * 0.3 + gaugeW / 2 + 6, right = b.left + b.width * 0.72 - gaugeW / 2 - 6;
    // Uses the pointer heights gathered in the loop, so the line slopes when the gauges stand at
    // different marks.
    cairo_move_to(pen.cr(), left, pointerY[0]);
    cairo_line_to(pen.cr(), right, pointerY[1]);
    cairo_set_dash(pen.cr(), std::array{4.0, 4.0}.data(), 2, 0);
    pen.ink(1.0, 0.7);
    // The dash is part of the context's state and would otherwise carry over to any later stroke.
    cairo_set_dash(pen.cr(), nullptr, 0, 0);
    pen.write("balance", b.left + b.width / 2, top + gaugeH + size * 3.2, size * 1.1);
}

// The Geairram chair under its telescope, and the three buttons on its arm.
void ChairSymbols(Pen& pen, const HandwrittenPage&, const WritingBox& b) {
    cairo_t* cr = pen.cr();
    // Widths follow the box, while heights are mostly fixed pixel offsets from y. DrawSketch's
    // clip cuts off what a low box can't hold.
    const double x = b.left, y = b.top + b.height * 0.08, w = b.width;
    // The chair, leaning back, and the telescope pointing up past it.
    cairo_move_to(cr, x + w * 0.15, y + 150);
    cairo_line_to(cr, x + w * 0.55, y + 150);
    cairo_line_to(cr, x + w * 0.78, y + 75);
    cairo_move_to(cr, x + w * 0.25, y + 150);
    cairo_line_to(cr, x + w * 0.22, y + 185);
    cairo_move_to(cr, x + w * 0.5, y + 150);
    cairo_line_to(cr, x + w * 0.53, y + 185);
    cairo_move_to(cr, x + w * 0.1, y + 185);
    cairo_line_to(cr, x + w * 0.7, y + 185);
    pen.ink(2);
    // The telescope, on an arm from the top of the back, looking up.
    pen.line(x + w * 0.78, y + 75, x + w * 0.7, y + 52, 1.6);
    // The tube is traced in its own turned axes; -2.1 radians points its long end up and to the
    // left. The state is restored before inking, which keeps the wobble in page pixels.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.7, y + 52);
    cairo_rotate(cr, -2.1);
    cairo_rectangle(cr, -20, -9, 105, 18);
    cairo_rectangle(cr, -34, -5, 14, 10);
    cairo_restore(cr);
    pen.ink(1.6);
    for (const auto& [sx, sy] : std::array<std::pair<double, double>, 3>{{{0.2, 10}, {0.08, 40}, {0.45, 4}}}) {
        pen.line(x + w * sx - 3, y + sy, x + w * sx + 3, y + sy, 1);
        pen.line(x + w * sx, y + sy - 3, x + w * sx, y + sy + 3, 1);
    }
    pen.write("the chair", x + w * 0.32, y + 215, 18);
    // The three buttons as they are carved.
    const std::array<std::pair<Glyph, const char*>, 3> buttons{
        {{Glyph::Rectangle, "rectangle"}, {Glyph::Circle, "circle"}, {Glyph::Triangle, "triangle"}}};
    const double row = y + 275, slot = w / 3;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const double cx = x + slot * (static_cast<double>(i) + 0.5);
        RoundedRectangle(cr, cx - slot * 0.36, row - slot * 0.36, slot * 0.72, slot * 0.72, 6);
        pen.ink(1.2, 0.6);
        pen.glyph(buttons[i].first, cx, row, slot * 0.24, 2);
        pen.write(buttons[i].second, cx, row + slot * 0.36 + 20, 16);
    }
}

// The Cissar keypad, two columns of four carved keys, each numbered with
// its place in the clue's order, and the bar below.
void CissarKeypad(Pen& pen, const HandwrittenPage& page, const WritingBox& b) {
    const auto keys = tools::KeypadKeys(ClueOf(page, "cissar-keypad"));
    if (keys.empty()) throw std::runtime_error("the cissar-keypad clue names no key");
    cairo_t* cr = pen.cr();
    // The pad comes to 2.75 keys across and 6.05 keys down. Limiting a key to 0.16 of the height
    // therefore keeps the pad inside it, at 0.968, and 0.27 of the width leaves the sides for the
    // numbers.
    const double key = std::min(b.width * 0.27, b.height * 0.16);
    const double gap = key * 0.25;
    const double padW = 2 * key + 3 * gap, padH = 4 * key + 5 * gap + key * 0.8;
    const double x = b.left + (b.width - padW) / 2, y = b.top + (b.height - padH) * 0.3;
    RoundedRectangle(cr, x, y, padW, padH, gap);
    pen.ink(1.8);
    // Maps a key, by row and side, to its 1-based places in the order. A key that comes up first
    // and third gets the list 1, 3 and is labelled "1,3".
    std::map<std::pair<int, bool>, std::vector<int>> order;
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[{keys[i].row, keys[i].right}].push_back(static_cast<int>(i) + 1);
    for (int row = 1; row <= 4; ++row) {
        for (const bool right : {false, true}) {
            const double kx = x + gap + (right ? key + gap : 0), ky = y + gap + (row - 1) * (key + gap);
            RoundedRectangle(cr, kx, ky, key, key, key * 0.15);
            pen.ink(1.3);
            pen.glyph(KeypadGlyph(row, right), kx + key / 2, ky + key / 2, key * 0.3, 1.8);
            const auto numbers = order.find({row, right});
            if (numbers == order.end()) continue;
            std::string label;
            for (const int n : numbers->second) label += (label.empty() ? "" : ",") + std::to_string(n);
            const double lx = right ? kx + key + gap * 2.2 : kx - gap * 2.2;
            cairo_new_sub_path(cr);
            cairo_arc(cr, lx, ky + key / 2, key * 0.24, 0, 2 * std::numbers::pi);
            pen.ink(1.1, 0.7);
            pen.write(label, lx, ky + key / 2 + key * 0.12, key * 0.33);
        }
    }
    const double barY = y + gap + 4 * (key + gap);
    RoundedRectangle(cr, x + gap, barY, padW - 2 * gap, key * 0.6, key * 0.15);
    pen.ink(1.3);
    pen.write("link", x + padW / 2, barY + key * 0.45, key * 0.38);
}

// Eldrin's four signs, as they stand on the cover of every book of his.
void StoreroomSigns(Pen& pen, const HandwrittenPage&, const WritingBox& b) {
    cairo_t* cr = pen.cr();
    const double w = b.width * 0.8, h = w * 1.3;
    const double x = b.left + (b.width - w) / 2, y = b.top + (b.height - h) * 0.3;
    RoundedRectangle(cr, x, y, w, h, 6);
    pen.ink(2);
    pen.line(x + w * 0.08, y + 4, x + w * 0.08, y + h - 4, 1.2);  // the spine
    // These strings are lookup keys for SignGlyph, and the result is dereferenced at once, so each
    // must be a name it knows.
    const std::array<const char*, 4> signs{"filled circle", "circle with a notch", "three bars", "crossed sign"};
    for (std::size_t i = 0; i < signs.size(); ++i) {
        // Fills the cover in reading order: signs 0 and 1 on top, 2 and 3 below. The columns sit a
        // little right of centre to clear the spine.
        const double cx = x + w * (i % 2 == 0 ? 0.34 : 0.72), cy = y + h * (i < 2 ? 0.3 : 0.68);
        pen.glyph(*SignGlyph(signs[i]), cx, cy, w * 0.14, 2.2);
    }
    pen.write("his four signs", b.left + b.width / 2, y + h + 30, 18);
}

// The presses of the Storeroom door as the clue gives them, numbered.
void StoreroomLock(Pen& pen, const HandwrittenPage& page, const WritingBox& b) {
    const auto names = tools::LockSigns(ClueOf(page, "storeroom-lock"));
    // All names are resolved before the first stroke, so an unknown sign throws with the page
    // still free of the sketch. A sign named twice is kept twice, each with its own number.
    std::vector<Glyph> glyphs;
    for (const std::string& name : names) {
        const auto g = SignGlyph(name);
        if (!g) throw std::runtime_error("the storeroom-lock clue names a sign no sketch knows: " + name);
        glyphs.push_back(*g);
    }
    if (glyphs.empty()) throw std::runtime_error("the storeroom-lock clue names no sign");
    // Long lists shrink to fit the box; short ones stop at 64 a row. Four signs in a height of 300
    // give 300 / 5.2, about 57.7, and a list 231 high.
    const double step = std::min(b.height / (static_cast<double>(glyphs.size()) + 1.2), 64.0);
    const double top = b.top + (b.height - step * static_cast<double>(glyphs.size())) * 0.35;
    const double cx = b.left + b.width * 0.58;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const double cy = top + step * (static_cast<double>(i) + 0.5);
        pen.write(std::to_string(i + 1) + ".", b.left + b.width * 0.3, cy + step * 0.15, step * 0.42);
        pen.glyph(glyphs[i], cx, cy, step * 0.3, 2.2);
    }
}

// The ship of Alev from the side: hull, cabin, and the fan at the bow with
// the wrench that jammed it.
void Ship(Pen& pen, const HandwrittenPage&, const WritingBox& b) {
    cairo_t* cr = pen.cr();
    const double w = b.width, x = b.left, deck = b.top + b.height * 0.42;
    cairo_move_to(cr, x + w * 0.04, deck);
    cairo_line_to(cr, x + w * 0.96, deck - 8);
    cairo_curve_to(cr, x + w * 0.86, deck + 40, x + w * 0.7, deck + 52, x + w * 0.5, deck + 54);
    cairo_curve_to(cr, x + w * 0.3, deck + 54, x + w * 0.12, deck + 44, x + w * 0.04, deck);
    pen.ink(2);
    cairo_rectangle(cr, x + w * 0.2, deck - 34, w * 0.28, 34);
    pen.ink(1.5);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, x + w * (0.24 + i * 0.08), deck - 26, w * 0.04, 12);
        pen.ink(1);
    }
    // The fan on its post at the bow.
    const double fx = x + w * 0.8, fy = deck - 50, r = 22;
    pen.line(fx, deck - 6, fx, fy, 1.6);
    for (int blade = 0; blade < 4; ++blade) {
        // Blades are a quarter turn apart; the extra 0.4 radians keeps them off the upright and
        // level.
        const double a = blade * std::numbers::pi / 2 + 0.4;
        cairo_move_to(cr, fx, fy);
        cairo_curve_to(cr, fx + r * std::cos(a - 0.3), fy + r * std::sin(a - 0.3), fx + r * std::cos(a + 0.25),
                       fy + r * std::sin(a + 0.25), fx + r * 0.95 * std::cos(a + 0.35),
                       fy + r * 0.95 * std::sin(a + 0.35));
        cairo_close_path(cr);
        pen.ink(1.4);
    }
    pen.write("fan", fx + 6, fy - r - 10, 18);
    // The waves, and the wrench drawn apart with an arrow to the gear.
    for (int i = 0; i < 5; ++i) {
        const double wx = x + w * (0.05 + i * 0.19), wy = deck + 60 + (i % 2) * 6;
        cairo_move_to(cr, wx, wy);
        cairo_curve_to(cr, wx + 10, wy - 6, wx + 20, wy + 6, wx + 30, wy);
        pen.ink(1, 0.6);
    }
    const double wx = x + w * 0.28, wy = deck + 130;
    cairo_move_to(cr, wx, wy);
    cairo_line_to(cr, wx + 70, wy - 12);
    pen.ink(5);
    cairo_new_sub_path(cr);
    // The arc covers 1.7 pi, or 306 degrees, and the gap of 54 is the wrench's jaw.
    cairo_arc(cr, wx + 78, wy - 14, 10, 0.9 * std::numbers::pi, 2.6 * std::numbers::pi);
    pen.ink(2.5);
    pen.write("wrench", wx + 30, wy + 30, 18);
    Arrow(pen, wx + 95, wy - 20, fx - 6, deck + 4, 8);
}

// The nara door in its brick wall: a dark slab, round at the top, and the
// keyhole disc beside it.
void NaraDoor(Pen& pen, const HandwrittenPage&, const WritingBox& b) {
    cairo_t* cr = pen.cr();
    const double x = b.left, w = b.width, top = b.top + b.height * 0.08, bottom = b.top + b.height * 0.72;
    const double brick = 18;
    for (double y = top; y < bottom; y += brick) {
        pen.line(x + 4, y, x + w - 4, y, 0.8);
        const int row = static_cast<int>((y - top) / brick);
        // Odd rows start 20 further in, half a brick's length of 40, so that the joints of
        // neighbouring rows don't line up.
        for (double bx = x + 4 + (row % 2) * 20; bx < x + w - 4; bx += 40)
            pen.line(bx, y, bx, std::min(y + brick, bottom), 0.8);
    }
    pen.line(x + 4, bottom, x + w - 4, bottom, 1.5);
    const double dw = w * 0.42, dx = x + w * 0.18, dy = top + 40;
    // Filling, hatching and inking each use up the path, so the shape is traced three times.
    const auto TraceDoor = [&] {
        cairo_move_to(cr, dx, bottom);
        cairo_line_to(cr, dx, dy + dw / 2);
        cairo_arc(cr, dx + dw / 2, dy + dw / 2, dw / 2, std::numbers::pi, 2 * std::numbers::pi);
        cairo_line_to(cr, dx + dw, bottom);
        cairo_close_path(cr);
    };
    TraceDoor();
    // This is the same colour as `paper` in draw_page.cpp and should follow it if that changes.
    // Cairo is called directly because Pen's fill would lay down ink.
    SetColour(cr, {0.93, 0.88, 0.76});
    cairo_fill(cr);  // the slab hides the bricks behind it
    TraceDoor();
    pen.hatch(dx, dy, dw, bottom - dy, 4, 0.55);
    TraceDoor();
    pen.ink(2.2);
    // The keyhole disc.
    const double kx = dx + dw + w * 0.17, ky = dy + (bottom - dy) * 0.45;
    cairo_new_sub_path(cr);
    cairo_arc(cr, kx, ky, 15, 0, 2 * std::numbers::pi);
    SetColour(cr, {0.93, 0.88, 0.76});
    cairo_fill_preserve(cr);
    pen.ink(1.8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kx, ky - 3, 3.5, 0, 2 * std::numbers::pi);
    cairo_move_to(cr, kx - 2.5, ky - 1);
    cairo_line_to(cr, kx, ky + 8);
    cairo_line_to(cr, kx + 2.5, ky - 1);
    pen.fill();
    pen.write("the nara door", dx + dw / 2, bottom + 30, 18);
    pen.write("key", kx, ky + 38, 16);
}

// Amerak: rocks hanging in the dark, with nothing below them.
void Amerak(Pen& pen, const HandwrittenPage&, const WritingBox& b) {
    // Each row holds the centre as fractions of the box and the radius in pixels.
    const std::array<std::array<double, 3>, 5> rocks{
        {{0.3, 0.18, 30}, {0.7, 0.3, 42}, {0.38, 0.5, 24}, {0.66, 0.62, 20}, {0.28, 0.74, 34}}};
    cairo_t* cr = pen.cr();
    for (const auto& rock : rocks) {
        const double cx = b.left + b.width * rock[0], cy = b.top + b.height * rock[1] * 0.85, r = rock[2];
        TraceBlob(pen, cx, cy, r, r * 0.62, 9, 0.3);
        // Copied because hatching uses up the path and tracing the blob again would draw new
        // random numbers, giving a different outline.
        cairo_path_t* outline = cairo_copy_path(cr);
        // From cy down, only the lower half falls in the hatched area. It reaches 0.8 r, beyond
        // the blob's furthest 0.62 * 1.18, about 0.73 r.
        pen.hatch(cx - r * 1.3, cy, r * 2.6, r * 0.8, 4, 0.45);  // shade the underside
        cairo_append_path(cr, outline);
        cairo_path_destroy(outline);
        pen.ink(1.7);
    }
    for (int i = 0; i < 18; ++i) {
        const double sx = b.left + pen.random().between(0.05, 0.95) * b.width;
        const double sy = b.top + pen.random().between(0.0, 0.85) * b.height;
        pen.line(sx - 1.5, sy, sx + 1.5, sy, 1);
        pen.line(sx, sy - 1.5, sx, sy + 1.5, 1);
    }
    pen.write("Amerak", b.left + b.width / 2, b.top + b.height * 0.92, 20);
}

using SketchFunction = std::function<void(Pen&, const HandwrittenPage&, const WritingBox&)>;

// One entry of the table. An empty clue means the function draws without reading the page's clues.
struct Sketch {
    std::string name;
    std::string clue;  // the puzzle it is drawn from, or empty
    SketchFunction draw;
};

// Built on the first call and never changed after, so pointers and views into it stay valid. The
// clue given here must match the name its function passes to ClueOf, as the two are written
// separately.
const std::vector<Sketch>& Sketches() {
    static const std::vector<Sketch> all{
        {"gaelin-island", "", GaelinIsland},
        {"taiga-gauges", "taiga-gauges", TaigaGauges},
        {"chair-symbols", "", ChairSymbols},
        {"cissar-keypad", "cissar-keypad", CissarKeypad},
        {"storeroom-signs", "", StoreroomSigns},
        {"storeroom-lock", "storeroom-lock", StoreroomLock},
        {"ship", "", Ship},
        {"nara-door", "", NaraDoor},
        {"amerak", "", Amerak},
    };
    return all;
}

const Sketch* FindSketch(std::string_view name) {
    for (const Sketch& s : Sketches()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& SketchNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Sketch& s : Sketches()) all.push_back(s.name);
        return all;
    }();
    return names;
}

// An empty result covers two cases, an unknown sketch and one that needs no clue; callers can't
// tell them apart from this. The view points into the static table.
std::string_view SketchClue(std::string_view sketch) {
    const Sketch* s = FindSketch(sketch);
    return s == nullptr ? std::string_view() : std::string_view(s->clue);
}

// The lookup comes first, so an unknown name throws before the context is touched. The saved state
// puts clip, line style and font back on every way out, even when a sketch throws over its clue.
void DrawSketch(cairo_t* cr, const HandwrittenPage& page, const WritingBox& box, std::uint64_t seed) {
    const Sketch* sketch = FindSketch(page.sketch);
    if (sketch == nullptr) throw std::runtime_error("no sketch called " + page.sketch);
    SavedState saved(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    Pen pen(cr, seed, page.hand);
    sketch->draw(pen, page, box);
}

}  // namespace vaskar::picgen
