/*
 * Basic arithmetic for synthesizing mono effects: pitch steps, mixing, levels, fades and two
 * filters. The buffer functions change their samples in place. The filters take one sample per
 * call and carry their state to the next, so each signal needs its own filter object, fed in
 * order.
 */
#include "tools/tonegen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vaskar::tonegen {

double Semitones(double baseHz, double steps) { return baseHz * std::pow(2.0, steps / 12.0); }

void MixInto(Samples& target, const Samples& source, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < source.size() && offset + i < target.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

void Normalise(Samples& samples, double peak) {
    double largest = 0;
    for (const double s : samples) {
        largest = std::max(largest, std::abs(s));
    }
    // A silent or empty buffer is left as it is, which avoids dividing by zero.
    if (largest > 0) {
        for (double& s : samples) {
            s *= peak / largest;
        }
    }
}

void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t count = samples.size();
    const std::size_t fadeIn = std::min(count, SamplesFor(fadeInSeconds));
    const std::size_t fadeOut = std::min(count, SamplesFor(fadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(fadeIn);
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // Reaches exactly zero on the last sample.
        const double t = static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(fadeOut - 1, 1));
        samples[count - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    }
    // Pins both ends even when a fade has no length. Where the fades overlap in a short sound,
    // both gains apply.
    if (count > 0) {
        samples.front() = 0;
        samples.back() = 0;
    }
}

StateVariableFilter::Outputs StateVariableFilter::Step(double input, double centreHz) {
    // The cap of 7350 Hz keeps f at or below 2 * sin(pi / 6) = 1, as this filter turns unstable at
    // high settings.
    const double f = 2 * std::sin(std::numbers::pi * std::min(centreHz, kSampleRate / 6.0) / kSampleRate);
    // The order matters: `high` uses the new low value but the old band value.
    low_ += f * band_;
    const double high = input - low_ - damping_ * band_;
    band_ += f * high;
    return {low_, band_, high};
}

OnePoleLowPass::OnePoleLowPass(double cutoffHz)
    : coefficient_(1 - std::exp(-2 * std::numbers::pi * cutoffHz / kSampleRate)) {}

double OnePoleLowPass::Step(double input) {
    // Moves a fixed share of the remaining distance towards the input, starting from zero.
    state_ += coefficient_ * (input - state_);
    return state_;
}

}  // namespace vaskar::tonegen
