/*
 * Measures a sound's loudness and peaks, and scales it to a target in one of two ways. Mastering
 * repeats a cycle of measuring, correcting and limiting, because limiting changes the loudness
 * just set; plain scaling measures once and applies a single gain. Both work on the samples in
 * place.
 */
#include "tools/tonegen/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>

#include <ebur128.h>

namespace vaskar::tonegen {

namespace {

struct StateDelete {
    // The library takes the address of a pointer and nulls it; here that is the parameter's own
    // copy.
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

double FromDb(double db) { return std::pow(10.0, db / 20.0); }

void Scale(Stereo& sound, double gain) {
    for (auto& sample : sound.samples) {
        sample = static_cast<float>(sample * gain);
    }
}

// Gain that keeps every sample at most `ceiling`: the needed reduction is
// spread over a window before and after each peak (the minimum over a
// window, then averaged over half of it, never rises above what a sample
// needs), and recovers slowly afterwards.
void Limit(Stereo& sound, double ceiling, bool loop) {
    // Sounds shorter than four windows, about 20 ms, pass through unlimited.
    const std::size_t frames = sound.frames();
    const std::size_t window = FramesFor(0.005);
    if (frames < 4 * window) {
        return;
    }
    std::vector<double> need(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The louder channel sets one gain for both, so the stereo image does not shift. A peak of
        // 1.0 under a ceiling of 0.8 needs 0.8.
        const double peak = std::max(std::abs(sound.samples[2 * i]), std::abs(sound.samples[2 * i + 1]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    auto at = [&](std::ptrdiff_t i) {
        const auto n = static_cast<std::ptrdiff_t>(frames);
        if (loop) {
            // `%` keeps the sign in C++, hence the second step: with n = 1000, -1 becomes 999.
            return need[static_cast<std::size_t>(((i % n) + n) % n)];
        }
        return i < 0 || i >= n ? 1.0 : need[static_cast<std::size_t>(i)];
    };
    // Sliding minimum over [i - window, i + window].
    const auto w = static_cast<std::ptrdiff_t>(window);
    std::vector<double> least(frames);
    // Holds frame indices whose needs rise from front to back, so the front is the window's
    // minimum. An older entry that is no smaller than the new one can never be the minimum again
    // and is dropped. Each index enters and leaves at most once, which keeps the pass linear.
    std::deque<std::ptrdiff_t> order;
    for (std::ptrdiff_t j = -w; j < static_cast<std::ptrdiff_t>(frames) + w; ++j) {
        while (!order.empty() && at(order.back()) >= at(j)) {
            order.pop_back();
        }
        order.push_back(j);
        const std::ptrdiff_t i = j - w;
        while (order.front() < i - w) {
            order.pop_front();
        }
        if (i >= 0) {
            least[static_cast<std::size_t>(i)] = at(order.front());
        }
    }
    // Average over [i - window/2, i + window/2]: each of those minima covers i.
    const std::ptrdiff_t half = w / 2;
    std::vector<double> gain(frames);
    const auto n = static_cast<std::ptrdiff_t>(frames);
    auto LeastAt = [&](std::ptrdiff_t i) {
        if (loop) {
            return least[static_cast<std::size_t>(((i % n) + n) % n)];
        }
        // Past the ends the edge value repeats. Counting 1.0 there would lift the average above
        // what a peak near the edge allows.
        return least[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, n - 1))];
    };
    double sum = 0;
    for (std::ptrdiff_t i = -half; i <= half; ++i) {
        sum += LeastAt(i);
    }
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        gain[static_cast<std::size_t>(i)] = sum / static_cast<double>(2 * half + 1);
        // Slides the sum along: one minimum enters on the right, one leaves on the left.
        sum += LeastAt(i + half + 1) - LeastAt(i - half);
    }
    // Slow release: the gain rises by at most 1 in 0.4 s.
    const double release = 1.0 / (0.4 * kStereoRate);
    const int rounds = loop ? 2 : 1;  // twice round a loop, so the seam agrees
    double held = 1.0;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < frames; ++i) {
            // Falls are followed at once, as the averaging has already smoothed them; only rises
            // are slowed. From 0.5 back to 1.0 takes 0.2 s.
            held = std::min(gain[i], held + release);
            // The first trip round a loop only finds the gain held at its end, and must leave
            // `gain` untouched for the second.
            if (round == rounds - 1 || !loop) {
                gain[i] = held;
            }
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        sound.samples[2 * i] = static_cast<float>(sound.samples[2 * i] * gain[i]);
        sound.samples[2 * i + 1] = static_cast<float>(sound.samples[2 * i + 1] * gain[i]);
    }
}

}  // namespace

Loudness MeasureLoudness(const Stereo& sound) {
    std::unique_ptr<ebur128_state, StateDelete> state(
        ebur128_init(2, kStereoRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_SAMPLE_PEAK));
    if (!state || ebur128_add_frames_float(state.get(), sound.samples.data(), sound.frames()) != EBUR128_SUCCESS) {
        throw std::runtime_error("libebur128 could not measure a sound");
    }
    Loudness result;
    ebur128_loudness_global(state.get(), &result.integratedLufs);
    double peak = 0;
    for (unsigned channel = 0; channel < 2; ++channel) {
        double value = 0;
        ebur128_true_peak(state.get(), channel, &value);
        peak = std::max(peak, value);
        ebur128_sample_peak(state.get(), channel, &value);
        result.samplePeak = std::max(result.samplePeak, value);
    }
    // Silence has no logarithm, so it gets a finite floor.
    result.truePeakDbtp = peak > 0 ? 20 * std::log10(peak) : -200;
    return result;
}

void MasterTo(Stereo& sound, const LoudnessTarget& target, bool loop) {
    // Starts 0.3 dB low because the limiter sees samples only, while the true peak between them
    // can be higher.
    double ceiling = FromDb(target.ceilingDbtp - 0.3);
    for (int attempt = 0; attempt < 12; ++attempt) {
        const Loudness now = MeasureLoudness(sound);
        if (!std::isfinite(now.integratedLufs)) {
            throw std::runtime_error("a silent piece cannot be brought to a loudness");
        }
        const bool loudEnough = std::abs(now.integratedLufs - target.lufs) <= 0.2;
        if (loudEnough && now.truePeakDbtp <= target.ceilingDbtp) {
            return;
        }
        if (!loudEnough) {
            Scale(sound, FromDb(target.lufs - now.integratedLufs));
        } else {
            // The ceiling only ever tightens, and stays so for later passes. A peak of -1.5
            // against -1.8 lowers it by 0.4 dB, a factor of about 0.955.
            ceiling *= FromDb(target.ceilingDbtp - now.truePeakDbtp - 0.1);  // inter-sample peaks
        }
        Limit(sound, ceiling, loop);
    }
    throw std::runtime_error("a piece would not settle at its loudness under the peak ceiling");
}

void ScaleTo(Stereo& sound, const LoudnessTarget& target) {
    const Loudness now = MeasureLoudness(sound);
    double gain = FromDb(target.ceilingDbtp - now.truePeakDbtp);
    // Silence, or a sound too short for a gated measurement, has no finite loudness; then the peak
    // alone sets the gain. Otherwise the smaller wins: a peak of -6 allows 4.2 dB even if the
    // loudness asks for 8.
    if (std::isfinite(now.integratedLufs)) {
        gain = std::min(gain, FromDb(target.lufs - now.integratedLufs));
    }
    Scale(sound, gain);
}

}  // namespace vaskar::tonegen
