// Building blocks for the synthesized effects: mono sample buffers at
// 44.1 kHz, envelopes, simple filters and levels.
#pragma once

#include <cstddef>
#include <numbers>
#include <vector>

namespace vaskar::tonegen {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

constexpr int kSampleRate = 44100;

// Mono samples, nominally in [-1, 1].
using Samples = std::vector<double>;

inline std::size_t SamplesFor(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate + 0.5); }

inline double TimeOf(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

double Semitones(double baseHz, double steps);  // base_hz * 2^(steps / 12)

// Adds `source` into `target` starting at `offset`, scaled; what falls past
// the end of `target` is dropped.
void MixInto(Samples& target, const Samples& source, std::size_t offset, double gain = 1.0);

// Scales so that the largest magnitude becomes `peak`.
void Normalise(Samples& samples, double peak);

// Raised-cosine fades over the first and last stretch, so the sound starts
// and ends exactly at zero.
void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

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

    Outputs Step(double input, double centreHz);

private:
    double damping_;
    double low_ = 0;
    double band_ = 0;
};

// A one-pole low-pass filter.
class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoffHz);
    double Step(double input);

private:
    double coefficient_;
    double state_ = 0;
};

}  // namespace vaskar::tonegen
