// Encoding a drawn picture into the bytes of its file format.
#pragma once

#include <vector>

#include <cairo.h>

#include "catalogue.h"

namespace vaskar::picgen {

using Bytes = std::vector<unsigned char>;

// Packed 8-bit R, G, B rows, top row first (alpha is dropped).
Bytes rgb_pixels(cairo_surface_t* surface);

Bytes encode_jpeg(cairo_surface_t* surface, int quality = 90);  // baseline, 4:4:4
Bytes encode_bmp(cairo_surface_t* surface);                     // 24-bit, bottom-up, uncompressed
Bytes encode_png(cairo_surface_t* surface);                     // RGB, or RGBA for ARGB32 surfaces

Bytes encode(cairo_surface_t* surface, tools::ImageFormat format);

}  // namespace vaskar::picgen
