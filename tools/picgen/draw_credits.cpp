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

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/text_layout.h"

namespace vaskar::picgen {

namespace {

using tools::CreditsLine;

const Colour gold{0.86, 0.74, 0.45};
const Colour light{0.91, 0.89, 0.84};
const Colour dim{0.62, 0.60, 0.56};

// A ring holding a four-pointed star.
void DrawRingEmblem(cairo_t* cr, double cx, double cy, double r) {
    const double pi = std::numbers::pi;
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    SetColour(cr, gold, 0.85);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_stroke(cr);
    // Alternates tips at 0.72 r with notches at 0.22 r, an eighth of a turn apart: for r = 50, 36
    // and 11. Starting at -pi/2 puts the first tip at the top, as cairo's y runs downwards.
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
void DrawStudioLogo(cairo_t* cr, const tools::PixelBox& box) {
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    const double cx = box.x0 + w / 2;
    // Shares out the height: a box 100 high gives a name size of 22, a moth of 67 at the top, and
    // the name's baseline 7.7 above the bottom.
    const double nameSize = std::round(h * 0.22);
    const double moth = h - nameSize * 1.5;
    DrawMothEmblem(cr, cx, box.y0 + moth * 0.5, moth);
    UseFace(cr, Face::SerifBold, nameSize);
    const std::string name = "Tallowmoth Studio";
    // Letter spacing starts at a tenth of the name size and shrinks by half a pixel until the name
    // fits with 4 pixels to spare. The last step can go below zero, which is why it is clamped
    // when drawn.
    double spacing = nameSize * 0.1;
    while (TextWidth(cr, name) + spacing * static_cast<double>(name.size()) > w - 4 && spacing > 0) spacing -= 0.5;
    SetColour(cr, {0.93, 0.89, 0.80});
    DrawSpacedCentred(cr, name, cx, box.y1 - nameSize * 0.35, std::max(0.0, spacing));
}

struct Sizes {
    double body, title, group, line;  // font sizes and the body's line height
};
// Every size follows from the body size, so one number scales the page. Body 16 gives a line
// height of 23 and a title of 42 on page 1 or 28 on the others.
Sizes SizesFor(double body, int page) {
    return {body, std::round(body * (page == 1 ? 2.6 : 1.75)), body * 0.92, std::round(body * 1.42)};
}

struct Columns {
    double name, what, licence;  // widest text of each column
};

// Measures with the same faces and sizes that DrawPageText draws with; change them together, or
// the columns will overlap or drift apart. A page without credits gives three zero widths.
Columns ColumnsOf(cairo_t* cr, const tools::CreditsPage& page, const Sizes& s) {
    Columns c{0, 0, 0};
    for (const CreditsLine& line : page.lines) {
        if (line.kind != CreditsLine::Kind::Credit) continue;
        UseFace(cr, Face::SansBold, s.body);
        c.name = std::max(c.name, TextWidth(cr, line.text));
        UseFace(cr, Face::Sans, s.body);
        c.what = std::max(c.what, TextWidth(cr, line.what));
        UseFace(cr, Face::Sans, s.body * 0.92);
        c.licence = std::max(c.licence, TextWidth(cr, line.licence));
    }
    return c;
}

// Adds up the same steps by which DrawPageText moves y, so the two must agree for fitting and
// centring to hold. A group's 1.45 lines are the 0.45 gap above it plus its own line.
double HeightOf(cairo_t* cr, const tools::CreditsPage& page, const Sizes& s, double width) {
    double h = 0;
    for (const CreditsLine& line : page.lines) {
        switch (line.kind) {
        case CreditsLine::Kind::Title:
            h += s.title * 1.5;
            break;
        case CreditsLine::Kind::Group:
            h += s.line * 1.45;
            break;
        case CreditsLine::Kind::Credit:
            h += s.line;
            break;
        case CreditsLine::Kind::Gap:
            h += s.line * 0.6;
            break;
        case CreditsLine::Kind::Text:
            UseFace(cr, Face::Sans, s.body);
            h += s.line * static_cast<double>(WrapWords(cr, line.text, width).size());
            break;
        }
    }
    return h;
}

constexpr double kGutter = 14;  // between the columns of a credit

// Tests the cheap widths first, then the height. Plain text lines need no width test here, because
// they wrap and so count towards the height.
bool Fits(cairo_t* cr, const tools::CreditsPage& page, const Sizes& s, double width, double height) {
    const Columns c = ColumnsOf(cr, page, s);
    if (c.name + c.what + c.licence + 2 * kGutter > width) return false;
    for (const CreditsLine& line : page.lines) {
        if (line.kind != CreditsLine::Kind::Title) continue;
        UseFace(cr, Face::SerifBold, s.title);
        if (TextWidth(cr, line.text) > width) return false;
    }
    return HeightOf(cr, page, s, width) <= height;
}

// Draws the heading with a rule on either side, each running from reach away from the centre to 10
// pixels short of the text.
void DrawGroup(cairo_t* cr, const std::string& text, double centre, double baseline, double size, double reach) {
    UseFace(cr, Face::SansBold, size);
    SetColour(cr, gold);
    const double half = DrawSpacedCentred(cr, text, centre, baseline, 1.2) / 2;
    cairo_set_line_width(cr, 1);
    SetColour(cr, gold, 0.45);
    // About a third of the size above the baseline, level with the middle of the letters; the half
    // puts the one-pixel rule on a single row.
    const double y = std::round(baseline - size * 0.33) + 0.5;
    cairo_move_to(cr, centre - reach, y);
    cairo_line_to(cr, centre - half - 10, y);
    cairo_move_to(cr, centre + half + 10, y);
    cairo_line_to(cr, centre + reach, y);
    cairo_stroke(cr);
}

void DrawPageText(const Artwork& art, const tools::CreditsPage& page) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double margin = std::round(w * 0.05);
    const double width = w - 2 * margin;
    const double top = std::round(art.height() * 0.05);
    // Leaves 12 pixels between the text and the mark below it.
    const double bottom = page.mark.y0 - 12;
    Sizes s = SizesFor(16, page.number);
    // Tries body sizes from 16 down to 11 in half steps and keeps the largest that fits. If none
    // does, the sizes for 11 stay in force.
    for (double body = 16; body >= 11; body -= 0.5) {
        s = SizesFor(body, page.number);
        if (Fits(cr, page, s, width, bottom - top)) break;
    }
    const Columns c = ColumnsOf(cr, page, s);
    const double table = c.name + c.what + c.licence + 2 * kGutter;
    // Centres the three columns as one table, with names ending at nameRight and the other two
    // starting at their left edges. On a page 800 wide with columns of 150, 200 and 100, the table
    // is 478, nameRight 311, whatLeft 325 and licenceLeft 539.
    const double nameRight = std::round((w - table) / 2 + c.name);
    const double whatLeft = nameRight + kGutter;
    const double licenceLeft = whatLeft + c.what + kGutter;
    // Centres the text between top and bottom; text taller than that space starts at top.
    double y = top + std::max(0.0, std::round((bottom - top - HeightOf(cr, page, s, width)) / 2));
    for (const CreditsLine& line : page.lines) {
        switch (line.kind) {
        case CreditsLine::Kind::Title:
            UseFace(cr, Face::SerifBold, s.title);
            SetColour(cr, gold);
            DrawCentred(cr, line.text, w / 2, y + s.title);
            y += s.title * 1.5;
            break;
        case CreditsLine::Kind::Group:
            // The gap comes before the heading, setting it apart from the group above and close to
            // its own credits.
            y += s.line * 0.45;
            DrawGroup(cr, line.text, w / 2, y + s.group, s.group, std::max(table, width * 0.6) / 2);
            y += s.line;
            break;
        case CreditsLine::Kind::Credit: {
            const double baseline = y + s.body;
            UseFace(cr, Face::SansBold, s.body);
            SetColour(cr, light);
            // TextWidth measures in the current font, so the face has to be chosen before this.
            cairo_move_to(cr, nameRight - TextWidth(cr, line.text), baseline);
            cairo_show_text(cr, line.text.c_str());
            UseFace(cr, Face::Sans, s.body);
            SetColour(cr, light, 0.9);
            cairo_move_to(cr, whatLeft, baseline);
            cairo_show_text(cr, line.what.c_str());
            UseFace(cr, Face::Sans, s.body * 0.92);
            SetColour(cr, dim);
            cairo_move_to(cr, licenceLeft, baseline);
            cairo_show_text(cr, line.licence.c_str());
            y += s.line;
            break;
        }
        case CreditsLine::Kind::Gap:
            y += s.line * 0.6;
            break;
        case CreditsLine::Kind::Text:
            UseFace(cr, Face::Sans, s.body);
            SetColour(cr, light);
            for (const std::string& wrapped : WrapWords(cr, line.text, width)) {
                DrawCentred(cr, wrapped, w / 2, y + s.body);
                y += s.line;
            }
            break;
        }
    }
}

// The placeholder: the catalogue's description.
void DrawDescription(const Artwork& art, double bottom) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    auto parts = SplitParts(art.picture.text);
    const double margin = std::max(6.0, w * 0.08);
    double top = std::max(4.0, h * 0.07);
    // With a single part there is no heading, and that part is set as the body.
    if (parts.size() > 1) {
        // The heading may take up to 30% of the height, so the body keeps the larger share.
        const TextBlock heading = FitText(cr, Face::SerifBold, parts.front(), w - 2 * margin, (bottom - top) * 0.3,
                                          std::clamp(h / 11, 10.0, 30.0), 9);
        SetColour(cr, gold);
        DrawBlockCentred(cr, heading, w / 2, top);
        top += heading.height() + heading.size * 0.8;
        // The heading is already drawn; leaving it in would repeat it in the body.
        parts.erase(parts.begin());
    }
    const TextBlock body =
        FitParagraphs(cr, Face::Sans, parts, w - 2 * margin, bottom - top, std::clamp(h / 17, 10.0, 24.0), 9);
    SetColour(cr, light);
    DrawBlockCentred(cr, body, w / 2, std::round(top + std::max(0.0, (bottom - top - body.height()) / 2)));
}

}  // namespace

// Paints the black ground, then the mark and the text. The mark comes first in both branches, and
// the text is laid out in the space above it.
void DrawCredits(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    if (art.credits != nullptr) {
        const tools::PixelBox& mark = art.credits->mark;
        SavedState saved(cr);
        // Clips to the mark's box so that no part of the emblem can stray outside it.
        cairo_rectangle(cr, mark.x0, mark.y0, mark.x1 - mark.x0, mark.y1 - mark.y0);
        cairo_clip(cr);
        if (art.credits->number == 4) {
            DrawStudioLogo(cr, mark);
        } else {
            // The 2 pixels make room for the outer half of the ring's stroke: a box 60 square
            // gives r = 28 and a stroke of 3.36, reaching 29.68 of the 30 available.
            const double r = std::min(mark.x1 - mark.x0, mark.y1 - mark.y0) / 2.0 - 2;
            DrawRingEmblem(cr, (mark.x0 + mark.x1) / 2.0, (mark.y0 + mark.y1) / 2.0, r);
        }
        // The page text lies outside the mark's box, so it would be cut away if the clip were
        // still set.
        cairo_reset_clip(cr);
        DrawPageText(art, *art.credits);
        return;
    }
    // At 640 by 480 the radius is 21.6, the ring's centre is at 432.48 and the description ends at
    // 389.28. Pictures under 24 pixels on a side get no ring, though its space stays reserved.
    const double emblemR = std::max(3.0, std::min(w, h) * 0.045);
    const double emblemY = h - emblemR * 2.2;
    if (std::min(w, h) >= 24) {
        DrawRingEmblem(cr, w / 2, emblemY, emblemR);
    }
    DrawDescription(art, emblemY - emblemR * 2);
}

}  // namespace vaskar::picgen
