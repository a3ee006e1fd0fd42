// Turns a catalogue entry into pixels.
#pragma once

#include "media/cairo_handles.h"
#include "tools/common/catalogue.h"
#include "tools/common/credits_text.h"
#include "tools/picgen/journal_text.h"
#include "tools/picgen/palette.h"

namespace vaskar::picgen {

// Draws the picture on a new image surface of its exact size: ARGB32 for
// pictures with a transparent ground, RGB24 otherwise. Throws
// std::runtime_error if drawing fails. A journal page is written out with
// `page`'s text when it is given, a credits page with `credits`'s.
SurfaceHandle RenderPicture(const tools::Picture& picture, const Palette& palette,
                            const HandwrittenPage* page = nullptr, const tools::CreditsPage* credits = nullptr);

}  // namespace vaskar::picgen
