// Loudness by EBU R 128 (libebur128), and bringing a sound to a target
// loudness under a true-peak ceiling.
#pragma once

#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

struct Loudness {
    double integratedLufs = 0;
    double truePeakDbtp = 0;
    double samplePeak = 0;  // largest magnitude, linear
};

Loudness MeasureLoudness(const Stereo& sound);

struct LoudnessTarget {
    double lufs = -16;
    double ceilingDbtp = -1.8;  // kept below -1 dBTP with room for the MP3 encoder
};

// Scales the sound to the target loudness; where that would push a peak
// over the ceiling, a look-ahead limiter (5 ms attack, slow release) holds
// it down, and the scaling is repeated until the loudness lands within
// 0.2 LU. With `loop` the limiter wraps round the end, so the gain is the
// same on both sides of the seam.
void MasterTo(Stereo& sound, const LoudnessTarget& target, bool loop);

// Scales the sound to the target loudness or to the ceiling's sample peak,
// whichever is quieter: for short effects, which are never limited.
void ScaleTo(Stereo& sound, const LoudnessTarget& target);

}  // namespace vaskar::tonegen
