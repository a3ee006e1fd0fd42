/*
 * Creates the image for one catalogue entry and has the right drawing function fill it.
 * RenderPicture makes the surface, sets the font options and the starting ground, then passes
 * everything the drawing needs to DrawKind in one Artwork. DrawKind chooses the function by the
 * picture's kind. Errors that cairo has recorded are turned into exceptions before the surface is
 * returned.
 */
#include "tools/picgen/render.h"

#include <stdexcept>
#include <string>

#include "tools/picgen/artwork.h"

namespace vaskar::picgen {

namespace {

// Explicit font options, so the result does not depend on a user's
// fontconfig settings.
void SetFontOptions(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // With metric hinting off, advances are not rounded to whole pixels, so measured text widths
    // stay fractional.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr, options);
    // cairo_set_font_options takes a copy, so the options are freed here.
    cairo_font_options_destroy(options);
}

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// new kind. Render entries must be filtered out before this point, as main does.
void DrawKind(const Artwork& art) {
    using tools::PictureKind;
    switch (art.picture.kind) {
    case PictureKind::Scene:
        return DrawScene(art);
    case PictureKind::Symbols:
        return DrawSymbols(art);
    case PictureKind::Button:
        return DrawButton(art);
    case PictureKind::Page:
        return DrawPage(art);
    case PictureKind::Credits:
        return DrawCredits(art);
    case PictureKind::Pointer:
        return DrawPointer(art);
    case PictureKind::Title:
        return DrawTitle(art);
    case PictureKind::Finale:
        return DrawFinale(art);
    case PictureKind::Logo:
        return DrawLogo(art);
    case PictureKind::Icon:
        return DrawIcon(art);
    case PictureKind::Render:
        throw std::logic_error("a rendered scene is not drawn");
    }
}

}  // namespace

SurfaceHandle RenderPicture(const tools::Picture& picture, const Palette& palette, const HandwrittenPage* page,
                            const tools::CreditsPage* credits) {
    const cairo_format_t format = tools::HasAlpha(picture) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    SurfaceHandle surface(cairo_image_surface_create(format, picture.width, picture.height));
    // cairo reports a failed creation through the status of the surface it returns, not by a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(picture.width) + "x" +
                                 std::to_string(picture.height) + " image");
    }
    {
        ContextHandle cr(cairo_create(surface.get()));
        SetFontOptions(cr.get());
        // Start from opaque black or full transparency.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        // The SOURCE operator replaces what is there, alpha included; under OVER, painting with
        // alpha 0 would change nothing.
        cairo_set_source_rgba(cr.get(), 0, 0, 0, format == CAIRO_FORMAT_RGB24 ? 1 : 0);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);

        DrawKind(Artwork{cr.get(), surface.get(), picture, palette.ForName(picture.name), page, credits});

        // A cairo context keeps its first error and ignores later drawing, so this one check
        // covers all the calls made on cr above.
        if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
        }
    }
    // The inner block has released the context by now; the flush completes any pending drawing
    // before the pixels are read directly.
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace vaskar::picgen
