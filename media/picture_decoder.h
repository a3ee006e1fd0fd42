// Decodes a whole picture file held in memory (JPEG, BMP or PNG, told apart
// by content) into an Image. Returns nullptr when the bytes are no picture.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image.h"

namespace vaskar {

ImagePtr DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace vaskar
