// Loudness by EBU R 128 (libebur128), and bringing a sound to a target
// loudness under a true-peak ceiling.
#pragma once

#include "stereo.h"

namespace vaskar::tonegen {

struct Loudness {
    double integrated_lufs = 0;
    double true_peak_dbtp = 0;
    double sample_peak = 0;  // largest magnitude, linear
};

Loudness measure_loudness(const Stereo& sound);

struct LoudnessTarget {
    double lufs = -16;
    double ceiling_dbtp = -1.8;  // kept below -1 dBTP with room for the MP3 encoder
};

// Scales the sound to the target loudness; where that would push a peak
// over the ceiling, a look-ahead limiter (5 ms attack, slow release) holds
// it down, and the scaling is repeated until the loudness lands within
// 0.2 LU. With `loop` the limiter wraps round the end, so the gain is the
// same on both sides of the seam.
void master_to(Stereo& sound, const LoudnessTarget& target, bool loop);

// Scales the sound to the target loudness or to the ceiling's sample peak,
// whichever is quieter: for short effects, which are never limited.
void scale_to(Stereo& sound, const LoudnessTarget& target);

}  // namespace vaskar::tonegen
