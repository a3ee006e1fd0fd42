// What every drawing function gets: a cleared cairo context on an image
// surface of the picture's exact size, the catalogue entry and its colours.
// Each kind of picture has its own draw_* function in its own file, so a
// richer generator can replace one kind without touching the others.
#pragma once

#include <cstdint>

#include <cairo.h>

#include "tools/common/catalogue.h"
#include "tools/common/credits_text.h"
#include "tools/common/random.h"
#include "tools/picgen/journal_text.h"
#include "tools/picgen/palette.h"

namespace vaskar::picgen {

struct Artwork {
    cairo_t* cr;
    cairo_surface_t* surface;
    const tools::Picture& picture;
    const Swatch& swatch;
    // A journal page's handwritten text, when the journals file gives it.
    const HandwrittenPage* page = nullptr;
    // A credits page's text, when the credits file gives it.
    const tools::CreditsPage* credits = nullptr;

    int width() const { return picture.width; }
    int height() const { return picture.height; }
    // A seed of its own for each picture, so pictures differ but never
    // change from one build to the next.
    std::uint64_t seed() const { return tools::HashText(picture.name); }
};

void DrawScene(const Artwork& art);    // placeholder scene card (no directive)
void DrawSymbols(const Artwork& art);  // @symbols
void DrawButton(const Artwork& art);   // @button
void DrawPage(const Artwork& art);     // @page
void DrawCredits(const Artwork& art);  // @credits
void DrawPointer(const Artwork& art);  // @pointer
void DrawTitle(const Artwork& art);    // @title
void DrawFinale(const Artwork& art);   // @finale
void DrawLogo(const Artwork& art);     // @logo
void DrawIcon(const Artwork& art);     // @icon

// The studio's moth over its flame, `size` tall, centred on (cx, cy): the
// opening logo's emblem, also the mark of the last credits page.
void DrawMothEmblem(cairo_t* cr, double cx, double cy, double size);

}  // namespace vaskar::picgen
