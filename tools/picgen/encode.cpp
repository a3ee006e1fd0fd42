/*
 * Picks the encoder that matches the requested image format and hands back its bytes.
 */
#include "tools/picgen/encode.h"

#include <stdexcept>

namespace vaskar::picgen {

Bytes Encode(cairo_surface_t* surface, tools::ImageFormat format) {
    switch (format) {
    case tools::ImageFormat::Jpeg:
        return EncodeJpeg(surface);
    case tools::ImageFormat::Bmp:
        return EncodeBmp(surface);
    case tools::ImageFormat::Png:
        return EncodePng(surface);
    }
    // Reached only by a value outside the three cases, since each of them returns.
    throw std::logic_error("unknown image format");
}

}  // namespace vaskar::picgen
