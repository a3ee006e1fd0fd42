// Encoding a drawn picture in its catalogue entry's file format.
#pragma once

#include <cairo.h>

#include "media/picture_encoding.h"
#include "tools/common/catalogue.h"

namespace vaskar::picgen {

Bytes Encode(cairo_surface_t* surface, tools::ImageFormat format);

}  // namespace vaskar::picgen
