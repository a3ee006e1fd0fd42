// Decodes a whole picture file held in memory (JPEG, BMP or PNG, told apart
// by content) into an Image. Returns nullptr when the bytes are no picture,
// or a damaged one.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image.h"

namespace vaskar {

// The largest side a picture of the game may have. Its largest, a journal
// page, is 780 pixels wide; a header that claims more than this is damaged,
// and is refused before its pixels are decoded.
inline constexpr int kMaxPictureSide = 2048;

// `maxSide` is the most either side may be: larger pictures than the game's
// (the contact sheet of all of them) are read with a larger one.
ImagePtr DecodePicture(std::span<const std::uint8_t> bytes, int maxSide = kMaxPictureSide);

}  // namespace vaskar
