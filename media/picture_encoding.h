// Encoding a drawn cairo picture into the bytes of a picture file: the
// contact sheet and the picture tools write their files through these.
#pragma once

#include <vector>

#include <cairo.h>

namespace vaskar {

using Bytes = std::vector<unsigned char>;

// Packed 8-bit R, G, B rows, top row first (alpha is dropped).
Bytes RgbPixels(cairo_surface_t* surface);

// Each throws std::runtime_error with the encoder's reason on failure.
Bytes EncodeJpeg(cairo_surface_t* surface, int quality = 90);  // baseline, 4:4:4
Bytes EncodeBmp(cairo_surface_t* surface);                     // 24-bit, bottom-up, uncompressed
Bytes EncodePng(cairo_surface_t* surface);                     // RGB, or RGBA for ARGB32 surfaces

}  // namespace vaskar
