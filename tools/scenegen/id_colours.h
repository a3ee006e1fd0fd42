// The flat colours of the ID render: thing k (1-based) of a picture is drawn
// in IdColour(k), everything else black, with no light and no smoothing, so
// each pixel tells which thing it shows.
#pragma once

#include <array>
#include <cstdint>

namespace vaskar::scenegen {

using Rgb = std::array<std::uint8_t, 3>;

constexpr int kMaxIdThings = 124;  // 5 levels a channel, less black

// Thing k's colour, k in 1..kMaxIdThings.
Rgb IdColour(int k);

// Which thing a pixel shows: 0 for none, else k with IdColour(k) within a
// few steps on every channel.
int IdOfPixel(Rgb pixel);

}  // namespace vaskar::scenegen
