#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vaskar::tonegen {

double semitones(double base_hz, double steps) { return base_hz * std::pow(2.0, steps / 12.0); }

void mix_into(Samples& target, const Samples& source, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < source.size() && offset + i < target.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

void normalise(Samples& samples, double peak) {
    double largest = 0;
    for (const double s : samples) {
        largest = std::max(largest, std::abs(s));
    }
    if (largest > 0) {
        for (double& s : samples) {
            s *= peak / largest;
        }
    }
}

void fade_edges(Samples& samples, double fade_in_seconds, double fade_out_seconds) {
    const std::size_t count = samples.size();
    const std::size_t fade_in = std::min(count, samples_for(fade_in_seconds));
    const std::size_t fade_out = std::min(count, samples_for(fade_out_seconds));
    for (std::size_t i = 0; i < fade_in; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(fade_in);
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    }
    for (std::size_t i = 0; i < fade_out; ++i) {
        // Reaches exactly zero on the last sample.
        const double t = static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(fade_out - 1, 1));
        samples[count - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    }
    if (count > 0) {
        samples.front() = 0;
        samples.back() = 0;
    }
}

StateVariableFilter::Outputs StateVariableFilter::step(double input, double centre_hz) {
    const double f = 2 * std::sin(std::numbers::pi * std::min(centre_hz, sample_rate / 6.0) / sample_rate);
    low_ += f * band_;
    const double high = input - low_ - damping_ * band_;
    band_ += f * high;
    return {low_, band_, high};
}

OnePoleLowPass::OnePoleLowPass(double cutoff_hz)
    : coefficient_(1 - std::exp(-2 * std::numbers::pi * cutoff_hz / sample_rate)) {}

double OnePoleLowPass::step(double input) {
    state_ += coefficient_ * (input - state_);
    return state_;
}

}  // namespace vaskar::tonegen
