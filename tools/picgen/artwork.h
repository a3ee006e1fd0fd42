// What every drawing function gets: a cleared cairo context on an image
// surface of the picture's exact size, the catalogue entry and its colours.
// Each kind of picture has its own draw_* function in its own file, so a
// richer generator can replace one kind without touching the others.
#pragma once

#include <cstdint>

#include <cairo.h>

#include "catalogue.h"
#include "credits_text.h"
#include "journal_text.h"
#include "palette.h"
#include "random.h"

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
    std::uint64_t seed() const { return tools::hash_text(picture.name); }
};

void draw_scene(const Artwork& art);    // placeholder scene card (no directive)
void draw_symbols(const Artwork& art);  // @symbols
void draw_button(const Artwork& art);   // @button
void draw_page(const Artwork& art);     // @page
void draw_credits(const Artwork& art);  // @credits
void draw_pointer(const Artwork& art);  // @pointer
void draw_title(const Artwork& art);    // @title
void draw_finale(const Artwork& art);   // @finale
void draw_logo(const Artwork& art);     // @logo
void draw_icon(const Artwork& art);     // @icon

// The studio's moth over its flame, `size` tall, centred on (cx, cy): the
// opening logo's emblem, also the mark of the last credits page.
void draw_moth_emblem(cairo_t* cr, double cx, double cy, double size);

}  // namespace vaskar::picgen
