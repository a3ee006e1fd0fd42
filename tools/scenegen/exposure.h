// How a rendered picture is exposed: its mean grey level and the share of
// its pixels burnt out to pure white.
#pragma once

#include "tools/scenegen/id_check.h"

namespace vaskar::scenegen {

struct Exposure {
    double meanGrey = 0;  // 0 black .. 1 white, by the eye's weights (Rec. 601 luma)
    double white = 0;     // share of the pixels at 255 on every channel
};

// Throws std::invalid_argument for a picture without pixels.
Exposure MeasureExposure(const IdImage& picture);

}  // namespace vaskar::scenegen
