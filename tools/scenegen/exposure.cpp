/*
 * Sums luma and counts pure white pixels in one pass, then divides both by the number of pixels.
 */
#include "tools/scenegen/exposure.h"

#include <stdexcept>

namespace vaskar::scenegen {

Exposure MeasureExposure(const IdImage& picture) {
    // Without this check both shares would be 0 divided by 0.
    if (picture.pixels.empty()) throw std::invalid_argument("a picture without pixels has no exposure");
    double grey = 0;
    std::size_t white = 0;
    for (const Rgb& p : picture.pixels) {
        grey += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
    const double all = static_cast<double>(picture.pixels.size());
    return {grey / all, static_cast<double>(white) / all};
}

}  // namespace vaskar::scenegen
