// Encoding a drawn picture into the bytes of its file format.
#pragma once

#include <vector>

#include <cairo.h>

#include "tools/common/catalogue.h"

namespace vaskar::picgen {

using Bytes = std::vector<unsigned char>;

// Packed 8-bit R, G, B rows, top row first (alpha is dropped).
Bytes RgbPixels(cairo_surface_t* surface);

Bytes EncodeJpeg(cairo_surface_t* surface, int quality = 90);  // baseline, 4:4:4
Bytes EncodeBmp(cairo_surface_t* surface);                     // 24-bit, bottom-up, uncompressed
Bytes EncodePng(cairo_surface_t* surface);                     // RGB, or RGBA for ARGB32 surfaces

Bytes Encode(cairo_surface_t* surface, tools::ImageFormat format);

}  // namespace vaskar::picgen
