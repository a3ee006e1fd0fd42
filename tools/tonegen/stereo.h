// Stereo samples at 44.1 kHz, interleaved left and right, nominally in
// [-1, 1].
#pragma once

#include <cstddef>
#include <vector>

namespace vaskar::tonegen {

constexpr int kStereoRate = 44100;

struct Stereo {
    std::vector<float> samples;  // L R L R ...

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / kStereoRate; }
};

inline std::size_t FramesFor(double seconds) { return static_cast<std::size_t>(seconds * kStereoRate + 0.5); }

}  // namespace vaskar::tonegen
