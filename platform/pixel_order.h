// Pictures are decoded as R, G, B, A bytes; the desktop's windows draw in
// B, G, R, A (or B, G, R and a spare byte). This copy reorders them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vaskar {

// Copies `pixels` RGBA pixels to `bgra` with red and blue swapped, and says
// whether every pixel was opaque. The two buffers must not overlap.
bool CopyToBgra(const std::uint8_t* rgba, std::size_t pixels, std::uint8_t* bgra);

}  // namespace vaskar
