#include "tools/scenegen/id_colours.h"

#include <cstdlib>

namespace vaskar::scenegen {

namespace {
// Thing k's colour is the three base-5 digits of k, one level per channel;
// k = 0 would be black, which is nothing.
constexpr std::array<int, 5> kLevels{0, 64, 128, 192, 255};
constexpr int kTolerance = 12;

int Digit(int value) {
    for (int d = 0; d < 5; ++d) {
        if (std::abs(kLevels[d] - value) <= kTolerance) {
            return d;
        }
    }
    return -1;
}

std::uint8_t Channel(int digit) { return static_cast<std::uint8_t>(kLevels[digit]); }
}  // namespace

Rgb IdColour(int k) {
    if (k < 1 || k > kMaxIdThings) {
        return {0, 0, 0};
    }
    return {Channel(k / 25 % 5), Channel(k / 5 % 5), Channel(k % 5)};
}

int IdOfPixel(Rgb pixel) {
    const int r = Digit(pixel[0]), g = Digit(pixel[1]), b = Digit(pixel[2]);
    if (r < 0 || g < 0 || b < 0) {
        return 0;
    }
    return r * 25 + g * 5 + b;
}

}  // namespace vaskar::scenegen
