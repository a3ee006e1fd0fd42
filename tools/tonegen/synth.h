// Building blocks for the synthesized effects: mono sample buffers at
// 44.1 kHz, envelopes, simple filters and levels.
#pragma once

#include <cstddef>
#include <vector>

namespace vaskar::tonegen {

constexpr int sample_rate = 44100;

// Mono samples, nominally in [-1, 1].
using Samples = std::vector<double>;

inline std::size_t samples_for(double seconds) {
    return static_cast<std::size_t>(seconds * sample_rate + 0.5);
}

inline double time_of(std::size_t index) { return static_cast<double>(index) / sample_rate; }

double semitones(double base_hz, double steps);  // base_hz * 2^(steps / 12)

// Adds `source` into `target` starting at `offset`, scaled; what falls past
// the end of `target` is dropped.
void mix_into(Samples& target, const Samples& source, std::size_t offset, double gain = 1.0);

// Scales so that the largest magnitude becomes `peak`.
void normalise(Samples& samples, double peak);

// Raised-cosine fades over the first and last stretch, so the sound starts
// and ends exactly at zero.
void fade_edges(Samples& samples, double fade_in_seconds, double fade_out_seconds);

// A resonant filter (Chamberlin state-variable) whose centre frequency may
// change every sample.
class StateVariableFilter {
public:
    explicit StateVariableFilter(double damping) : damping_(damping) {}

    struct Outputs {
        double low;
        double band;
        double high;
    };

    Outputs step(double input, double centre_hz);

private:
    double damping_;
    double low_ = 0;
    double band_ = 0;
};

// A one-pole low-pass filter.
class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoff_hz);
    double step(double input);

private:
    double coefficient_;
    double state_ = 0;
};

}  // namespace vaskar::tonegen
