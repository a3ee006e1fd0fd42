// Closing cards. The description is "heading / body / corner note": the
// heading large at the top, the body beneath, and the note in a small tab
// at the bottom right telling the player a click goes on to the credits.
//   open: dawn by the sea on Elanif; the stone house stands open under the
//         jungle and Agmis and Noira walk down the beach, going home.
//   shut: night in the stone house; the nara door, a dark stone slab round
//         at the top, stays shut in its brick wall, the keyhole disc beside
//         it empty.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "media/cairo_handles.h"
#include "tools/picgen/artwork.h"
#include "tools/picgen/text_layout.h"
#include "tools/picgen/texture.h"

namespace vaskar::picgen {

namespace {

// Lettering colour of both cards: the body and the corner note use it on either one, the heading
// just on the open card.
const Colour cream{0.98, 0.94, 0.84};
const Colour silhouette{0.09, 0.07, 0.07};

// Leaves a closed path for the caller to fill or stroke. The arch is a half circle of radius width
// / 2 inside the given box, so its crown touches y and the straight sides start at y + width / 2.
// Height therefore includes the arch and must be at least half the width, or the base would lie
// above the springing. Angles run clockwise on screen because y points down, which makes pi to 2
// pi the upper half.
void TraceArchedDoorway(cairo_t* cr, double x, double y, double width, double height) {
    cairo_move_to(cr, x, y + height);
    cairo_line_to(cr, x, y + width / 2);
    cairo_arc(cr, x + width / 2, y + width / 2, width / 2, std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, x + width, y + height);
    cairo_close_path(cr);
}

// A walking figure, feet at (x, ground), `height` tall.
void DrawWalker(cairo_t* cr, double x, double ground, double height, double stride, bool skirt = false) {
    // The head is sized by its radius, so it takes up 0.26 of the height and its crown lies
    // exactly at ground - height. Shoulders at 2.3 radii leave a sliver of background as the neck.
    const double head = height * 0.13;
    SetColour(cr, silhouette);
    cairo_arc(cr, x, ground - height + head, head, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    const double shoulders = ground - height + head * 2.3;
    const double hips = ground - height * 0.45;
    cairo_move_to(cr, x - height * 0.12, shoulders);
    cairo_line_to(cr, x + height * 0.12, shoulders);
    cairo_line_to(cr, x + height * 0.09, hips);
    cairo_line_to(cr, x - height * 0.09, hips);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (skirt) {  // a long skirt, swinging
        // The waist starts a little above the hips to overlap the torso without a seam, and the
        // hem stops a tenth of the height above the ground so the feet still show. The hem reaches
        // further right than left, which gives the swing.
        cairo_move_to(cr, x - height * 0.09, hips - height * 0.05);
        cairo_line_to(cr, x + height * 0.09, hips - height * 0.05);
        cairo_line_to(cr, x + height * 0.2, ground - height * 0.1);
        cairo_line_to(cr, x - height * 0.16, ground - height * 0.1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, height * 0.08));
    // Stride is half the distance between the feet, as a fraction of the height: a figure 60 tall
    // with stride 0.16 plants its feet 9.6 either side of x.
    cairo_move_to(cr, x - height * 0.04, hips);
    cairo_line_to(cr, x - height * stride, ground);
    cairo_move_to(cr, x + height * 0.04, hips);
    cairo_line_to(cr, x + height * stride, ground);
    // Arms swinging.
    cairo_set_line_width(cr, std::max(1.2, height * 0.06));
    cairo_move_to(cr, x - height * 0.1, shoulders + 1);
    cairo_line_to(cr, x - height * stride * 0.9, hips + height * 0.03);
    cairo_move_to(cr, x + height * 0.1, shoulders + 1);
    cairo_line_to(cr, x + height * stride * 0.9, hips + height * 0.03);
    cairo_stroke(cr);
}

// Painted from back to front, with each layer hiding the unwanted part of the one before: the sea
// cuts off the lower glow, the land covers the foot of the sea, and the house stands over the
// jungle. Reordering the blocks breaks the scene.
void DrawDawn(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    // Rounded to a whole pixel so that the sky and the sea meet in a crisp line instead of a
    // blended row.
    const double horizon = std::round(h * 0.68);
    const auto sky = LinearGradient(0, 0, 0, horizon);
    AddStop(sky.get(), 0, {0.12, 0.16, 0.32});
    AddStop(sky.get(), 0.55, {0.55, 0.36, 0.42});
    AddStop(sky.get(), 1, {0.96, 0.76, 0.50});
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    // The grain goes in while just the sky is painted, so the sun, the sea and the house keep
    // their flat colours.
    AddGrain(art.surface, art.seed(), 0.03, h / 4);

    const double sunX = w * 0.7;
    const double sunR = h * 0.08;
    const auto glow = RadialGradient(sunX, horizon, sunR, sunR * 5);
    AddStop(glow.get(), 0, {1.0, 0.88, 0.6}, 0.55);
    AddStop(glow.get(), 1, {1.0, 0.88, 0.6}, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    // Only the upper half of the disc is traced, leaving its flat side on the horizon for a sun
    // that is just rising.
    cairo_arc(cr, sunX, horizon, sunR, std::numbers::pi, 2 * std::numbers::pi);
    SetColour(cr, {1.0, 0.93, 0.72});
    cairo_fill(cr);

    const auto sea = LinearGradient(0, horizon, 0, h);
    AddStop(sea.get(), 0, {0.27, 0.36, 0.46});
    AddStop(sea.get(), 1, {0.09, 0.14, 0.20});
    cairo_set_source(cr, sea.get());
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_fill(cr);
    tools::Random random(art.seed());
    cairo_set_line_width(cr, 1.5);
    // The sun's reflection is a stack of strokes that get shorter and fainter downwards. At the
    // last one, i = 25, the width factor is 1.1 - 0.75 = 0.35 and the opacity 0.55 - 0.45 = 0.10;
    // from i = 31 the opacity would be negative. The spacing is in pixels, so the stack is 55 deep
    // at any picture size, and on a low picture the shore painted next covers its end.
    for (int i = 0; i < 26; ++i) {
        const double y = horizon + 3 + i * 2.2;
        const double half = sunR * (1.1 - i * 0.03) * random.between(0.5, 1.0);
        cairo_set_source_rgba(cr, 1.0, 0.9, 0.65, 0.55 - i * 0.018);
        cairo_move_to(cr, sunX - half + random.between(-4, 4), y);
        cairo_line_to(cr, sunX + half + random.between(-4, 4), y);
        cairo_stroke(cr);
    }

    // The shore along the bottom and the cliff on the left.
    const double shore = h * 0.88;
    SetColour(cr, {0.16, 0.12, 0.11});
    cairo_move_to(cr, 0, shore - h * 0.03);
    cairo_curve_to(cr, w * 0.3, shore - h * 0.01, w * 0.6, shore + h * 0.03, w, shore + h * 0.02);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The jungle behind the house, dark against the sky.
    tools::Random leaves(art.seed() ^ 0x1eaf);
    SetColour(cr, {0.07, 0.09, 0.08});
    // The crowns get their own generator, so changing the number of random draws in the reflection
    // leaves the trees where they are.
    for (int i = 0; i < 14; ++i) {
        const double lx = leaves.between(-0.02, 0.34) * w, ly = leaves.between(0.45, 0.53) * h;
        cairo_arc(cr, lx, ly, leaves.between(0.04, 0.07) * h, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    // Solid mass under the crowns, down to the shore. The circles just roughen its upper edge, and
    // without the block the sky would show between them.
    cairo_rectangle(cr, 0, h * 0.45, w * 0.34, shore - h * 0.45);
    cairo_fill(cr);
    // The stone house, its door standing open on a warm room.
    const double houseX = w * 0.03, houseW = w * 0.24, houseTop = h * 0.56;
    cairo_rectangle(cr, houseX, houseTop, houseW, shore - houseTop);
    SetColour(cr, {0.20, 0.16, 0.15});
    cairo_fill(cr);
    cairo_move_to(cr, houseX - w * 0.015, houseTop);
    cairo_line_to(cr, houseX + houseW / 2, houseTop - h * 0.09);
    cairo_line_to(cr, houseX + houseW + w * 0.015, houseTop);
    cairo_close_path(cr);
    SetColour(cr, {0.14, 0.10, 0.09});
    cairo_fill(cr);
    const double window = h * 0.045;
    // Placed to clear the open door leaf: the window starts at about 0.193 of the picture width,
    // while the leaf ends at 0.177.
    cairo_rectangle(cr, houseX + houseW * 0.68, houseTop + h * 0.05, window, window);
    SetColour(cr, {1.0, 0.80, 0.48}, 0.85);
    cairo_fill(cr);
    const double doorW = w * 0.06;
    const double doorH = h * 0.17;
    const double doorX = houseX + houseW * 0.25;
    const double doorY = shore - h * 0.02 - doorH;
    TraceArchedDoorway(cr, doorX, doorY, doorW, doorH);
    SetColour(cr, {1.0, 0.86, 0.55});
    cairo_fill(cr);
    // The door leaf is hinged on the right side of the opening, where the arch begins. Its free
    // edge goes higher and lower than the hinged one, so it appears to swing towards the viewer.
    cairo_move_to(cr, doorX + doorW, doorY + doorW * 0.5);
    cairo_line_to(cr, doorX + doorW * 1.45, doorY + doorW * 0.3);
    cairo_line_to(cr, doorX + doorW * 1.45, doorY + doorH + h * 0.01);
    cairo_line_to(cr, doorX + doorW, doorY + doorH);
    cairo_close_path(cr);
    SetColour(cr, {0.30, 0.19, 0.12});
    cairo_fill(cr);

    // Agmis and Noira, going home.
    const double ground = shore - h * 0.005;
    // Both figures stand to the right of the jungle, which ends at 0.34 of the width, and their
    // heads stay below the horizon, so the dark shapes are seen against the sea. The second is
    // smaller and has her feet slightly lower.
    DrawWalker(cr, w * 0.40, ground, h * 0.15, 0.16);
    DrawWalker(cr, w * 0.46, ground + h * 0.004, h * 0.138, 0.12, true);
}

// Builds the wall first and sets the door and disc on top of it, so no bricks need to be left out
// for them.
void DrawClosedDoor(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    const auto night = LinearGradient(0, 0, 0, h);
    AddStop(night.get(), 0, {0.04, 0.05, 0.08});
    AddStop(night.get(), 1, {0.11, 0.12, 0.17});
    cairo_set_source(cr, night.get());
    cairo_paint(cr);

    // A wall of bricks.
    const double wallTop = h * 0.42;
    tools::Random random(art.seed());
    const double brickH = h * 0.04;
    int row = 0;
    for (double y = wallTop; y < h; y += brickH, ++row) {
        const double brickW = w * 0.075;
        // Odd rows start half a brick to the left, outside the picture, which gives the staggered
        // bond without a gap at the edge.
        for (double x = (row % 2) * -brickW / 2; x < w; x += brickW) {
            const double shade = random.between(0.17, 0.24);
            cairo_set_source_rgb(cr, shade * 1.25, shade * 0.95, shade * 0.85);
            // One pixel is taken off each side, so the night colour shows through as mortar. In a
            // picture 640 by 400 a brick cell is 48 by 16 and the brick drawn is 46 by 14.
            cairo_rectangle(cr, std::round(x) + 1, std::round(y) + 1, std::round(brickW) - 2, std::round(brickH) - 2);
            cairo_fill(cr);
        }
    }
    AddGrain(art.surface, art.seed(), 0.1, h / 30);
    // Hides the hard upper edge of the wall: opaque at the top, clear three rows further down. It
    // comes after the grain so that it smooths that as well.
    const auto fade = LinearGradient(0, wallTop - 1, 0, wallTop + brickH * 3);
    AddStop(fade.get(), 0, {0.04, 0.05, 0.08}, 1);
    AddStop(fade.get(), 1, {0.04, 0.05, 0.08}, 0);
    cairo_set_source(cr, fade.get());
    cairo_rectangle(cr, 0, wallTop - 1, w, brickH * 3 + 1);
    cairo_fill(cr);

    // The nara door: one dark slab of stone, round at the top, shut.
    const double doorW = w * 0.2;
    const double doorH = h * 0.44;
    const double doorX = std::round((w - doorW) / 2);
    const double doorY = h - doorH - h * 0.04;
    // The surround is 7 pixels wider on the left, right and top but shares the door's base line.
    // Its arch has the same centre as the door's, so the rim is equally thick all the way round.
    TraceArchedDoorway(cr, doorX - 7, doorY - 7, doorW + 14, doorH + 7);
    SetColour(cr, {0.33, 0.31, 0.30});
    cairo_fill(cr);
    TraceArchedDoorway(cr, doorX, doorY, doorW, doorH);
    const auto slab = LinearGradient(doorX, 0, doorX + doorW, 0);
    AddStop(slab.get(), 0, {0.10, 0.10, 0.11});
    AddStop(slab.get(), 0.6, {0.16, 0.16, 0.17});
    AddStop(slab.get(), 1, {0.08, 0.08, 0.09});
    cairo_set_source(cr, slab.get());
    cairo_fill(cr);
    // An engraved line set in by 0.12 of the door's width on all four sides, again concentric with
    // the arch.
    TraceArchedDoorway(cr, doorX + doorW * 0.12, doorY + doorW * 0.12, doorW * 0.76, doorH - doorW * 0.24);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.45, 0.44, 0.42, 0.35);
    cairo_stroke(cr);
    // The keyhole disc in the wall beside it, and no key in it.
    const double discX = doorX + doorW + w * 0.07, discY = doorY + doorH * 0.45, discR = h * 0.035;
    cairo_arc(cr, discX, discY, discR, 0, 2 * std::numbers::pi);
    SetColour(cr, {0.42, 0.38, 0.30});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, {0.20, 0.18, 0.14});
    cairo_stroke(cr);
    cairo_arc(cr, discX, discY - discR * 0.2, discR * 0.22, 0, 2 * std::numbers::pi);
    cairo_move_to(cr, discX - discR * 0.14, discY - discR * 0.1);
    cairo_line_to(cr, discX, discY + discR * 0.5);
    cairo_line_to(cr, discX + discR * 0.14, discY - discR * 0.1);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
    cairo_fill(cr);
    // Comes last so that it darkens the wall and door together; the lettering is added after this
    // returns and keeps its full brightness.
    DrawVignette(cr, art.width(), art.height(), 0.5);
}

// The box is sized from the measured text, arrow included, and grows to the left from a fixed
// right margin. The note is neither wrapped nor shrunk, so it has to be short.
void DrawCornerNote(cairo_t* cr, const std::string& note, double w, double h) {
    const double size = std::clamp(h * 0.032, 9.0, 15.0);
    // Must be set before the text is measured, since the width depends on the face and size
    // current on the context.
    UseFace(cr, Face::Sans, size);
    const std::string text = note + "  \u25b8";
    const double width = TextWidth(cr, text);
    const double pad = size * 0.7;
    const double boxW = width + 2 * pad;
    const double boxH = size * 1.9;
    const double x = std::round(w - boxW - size);
    const double y = std::round(h - boxH - size * 0.8);
    // The half pixel puts the left and top of the one-pixel outline on pixel centres, where it
    // stays sharp.
    RoundedRectangle(cr, x + 0.5, y + 0.5, boxW, boxH, boxH / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill_preserve(cr);
    SetColour(cr, cream, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColour(cr, cream);
    // Cairo places text by its baseline, so it is dropped about a third of the size below the
    // middle of the box to look centred.
    cairo_move_to(cr, x + pad, std::round(y + boxH / 2 + size * 0.36));
    cairo_show_text(cr, text.c_str());
}

}  // namespace

// Scene first, lettering over it. Every variant other than "open" gets the closed door. A missing
// or empty part is skipped, and without a heading the body moves up into its place.
void DrawFinale(const Artwork& art) {
    cairo_t* cr = art.cr;
    const double w = art.width();
    const double h = art.height();
    const bool open = art.picture.variant == "open";
    open ? DrawDawn(art) : DrawClosedDoor(art);

    const auto parts = SplitParts(art.picture.text);
    double top = h * 0.06;
    if (!parts.empty() && !parts[0].empty()) {
        const TextBlock heading =
            FitText(cr, Face::SerifBold, parts[0], w * 0.9, h * 0.2, std::min(h * 0.14, 64.0), 10);
        // Each text block is drawn twice, a translucent black copy slightly down and right and
        // then the coloured one, to keep it readable on the bright sky.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        DrawBlockCentred(cr, heading, w / 2 + 2, top + 3);
        SetColour(cr, open ? cream : Colour{0.88, 0.62, 0.52});
        DrawBlockCentred(cr, heading, w / 2, top);
        top += heading.height() + h * 0.02;
    }
    if (parts.size() > 1 && !parts[1].empty()) {
        // The body gets what is left above 0.42 of the height, which is where the brick wall
        // starts on the closed card. At height 400 with a heading 50 tall, top is 24 + 50 + 8 = 82
        // and 86 pixels remain.
        const TextBlock body =
            FitText(cr, Face::Sans, parts[1], w * 0.7, h * 0.42 - top, std::clamp(h / 24, 10.0, 20.0), 9);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        DrawBlockCentred(cr, body, w / 2 + 1, top + 1);
        SetColour(cr, cream, 0.95);
        DrawBlockCentred(cr, body, w / 2, top);
    }
    if (parts.size() > 2 && !parts[2].empty()) {
        DrawCornerNote(cr, parts[2], w, h);
    }
}

}  // namespace vaskar::picgen
