// Picture decoding of any bytes: a JPEG, BMP or PNG, whole or damaged, gives
// a picture whose pixels fill its size, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "media/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vaskar::ImagePtr image = vaskar::DecodePicture(std::span<const std::uint8_t>(data, size));
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)) {
        std::abort();
    }
    return 0;
}
