#include "tools/tonegen/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/common/random.h"
#include "tools/tonegen/fluid_render.h"
#include "tools/tonegen/synth.h"

namespace vaskar::tonegen {

namespace {

// Cuts or pads to `seconds` and fades the last stretch out to silence.
Stereo Finish(Stereo sound, double seconds, double fadeSeconds) {
    const std::size_t frames = FramesFor(seconds);
    sound.samples.resize(frames * 2, 0.0F);
    const std::size_t fade = FramesFor(fadeSeconds);
    for (std::size_t i = 0; i < fade; ++i) {
        const double t = static_cast<double>(i + 1) / static_cast<double>(fade);
        const auto gain = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
        const std::size_t frame = frames - fade + i;
        sound.samples[2 * frame] *= gain;
        sound.samples[2 * frame + 1] *= gain;
    }
    return sound;
}

void MixMono(Stereo& target, const Samples& source, std::size_t offset, double gain, double pan) {
    const double left = gain * std::cos(pan * std::numbers::pi / 2);
    const double right = gain * std::sin(pan * std::numbers::pi / 2);
    for (std::size_t i = 0; i < source.size() && offset + i < target.frames(); ++i) {
        target.samples[2 * (offset + i)] += static_cast<float>(source[i] * left);
        target.samples[2 * (offset + i) + 1] += static_cast<float>(source[i] * right);
    }
}

}  // namespace

Stereo RenderLinkSound(const std::filesystem::path& soundfont) {
    Arrangement shimmer;
    shimmer.seconds = 1.9;
    // A reversed cymbal swells under a celesta and a glockenspiel running
    // up a lydian scale, faster and brighter as they climb; a harp follows.
    shimmer.channels = {{0, 0, 119, 110, 64, 90, 40},
                        {1, 0, 8, 100, 44, 110, 80},
                        {2, 0, 9, 90, 84, 110, 80},
                        {3, 0, 46, 95, 64, 110, 60}};
    shimmer.notes.push_back({0, 72, 100, 0.0, 1.9});
    static constexpr int lydian[] = {0, 2, 4, 6, 7, 9, 11};
    double at = 0.15;
    for (int step = 0; step < 20; ++step) {
        const int key = 62 + 12 * (step / 7) + lydian[step % 7];
        const int velocity = 40 + step * 3;
        shimmer.notes.push_back({1, key, velocity, at, 0.5});
        if (step >= 8) {
            shimmer.notes.push_back({2, key + 12, velocity - 10, at, 0.4});
        }
        if (step % 2 == 0) {
            shimmer.notes.push_back({3, key - 12, velocity - 5, at, 0.6});
        }
        at += 0.085 - step * 0.0022;
    }
    return Finish(RenderArrangement(soundfont, shimmer, {0.8, 0.6}, 1.0), kLinkSoundSeconds, 0.5);
}

Stereo RenderDoorClick(const std::filesystem::path& soundfont) {
    Arrangement click;
    click.seconds = 0.3;
    // The percussion kit: a side stick for the latch, a high wood block
    // for the catch falling back. Dry: the latch is at arm's length, not
    // down a hall.
    click.channels = {{9, 128, 0, 120, 60, 0, 0}};
    click.notes = {{9, 37, 110, 0.0, 0.1}, {9, 76, 70, 0.045, 0.1}};
    return Finish(RenderArrangement(soundfont, click, {0.1, 0.0}, 0.3), kDoorClickSeconds, 0.15);
}

Stereo RenderPageTurn() {
    Samples page(SamplesFor(kPageTurnSeconds));
    tools::Random random(0xa9e);
    StateVariableFilter body(1.0);
    StateVariableFilter hiss(1.2);
    StateVariableFilter snap(0.6);
    constexpr double length = 0.45;
    double crackle = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const double t = TimeOf(i);
        const double progress = std::min(1.0, t / length);
        // The sheet lifts, sweeps over and lands: its body is the air it
        // pushes, low and round (0.3 to 2 kHz); the edge hisses above it.
        const double envelope = std::min(1.0, t / 0.05) * (1 - progress) * (1 - progress);
        const double sweep = 0.5 + 0.5 * std::sin(std::numbers::pi * progress);
        const double flap = 0.9 * std::exp(-std::pow((t - 0.3) / 0.025, 2));
        const double noise = random.noise();
        const double air = body.Step(noise, 500 + 900 * sweep).band * 1.6;
        const double edge = hiss.Step(noise, 2800 + 1000 * sweep).band * 0.35;
        // The paper's crackle: sparse ticks as the fibres bend, most where
        // the page lifts and where it lands.
        const double density = 0.004 + 0.02 * std::exp(-t / 0.08) + 0.02 * std::exp(-std::pow((t - 0.3) / 0.04, 2));
        if (random.unit() < density) {
            crackle += random.between(0.4, 1.0) * (random.unit() < 0.5 ? -1 : 1);
        }
        const double tick = snap.Step(crackle, 3500).band;
        crackle *= 0.6;
        page[i] = (air + edge) * (envelope * (0.7 + 0.3 * sweep) + flap) + tick * 0.5 * (envelope + flap + 0.1);
    }
    FadeEdges(page, 0.005, 0.1);
    Stereo out;
    out.samples.resize(page.size() * 2);
    // The page sweeps from right to left.
    Samples first(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(SamplesFor(0.2)));
    Samples rest(page.begin() + static_cast<std::ptrdiff_t>(SamplesFor(0.2)), page.end());
    MixMono(out, first, 0, 1.0, 0.7);
    MixMono(out, rest, SamplesFor(0.2), 1.0, 0.35);
    return Finish(out, kPageTurnSeconds, 0.05);
}

Stereo RenderDoorClose(const std::filesystem::path& soundfont) {
    constexpr double impact = 1.2;
    Arrangement boom;
    boom.seconds = impact + 0.5;
    // Taiko, timpani and the bass drum strike together as the slab lands.
    boom.channels = {{0, 0, 116, 120, 64, 100, 0}, {1, 0, 47, 110, 56, 100, 0}, {9, 128, 0, 110, 70, 90, 0}};
    boom.notes = {{0, 36, 127, impact, 0.5},
                  {1, 38, 120, impact, 1.2},
                  {9, 35, 127, impact, 0.3},
                  {9, 36, 100, impact + 0.01, 0.3}};
    Stereo out = RenderArrangement(soundfont, boom, {0.9, 0.7}, kDoorCloseSeconds);

    // Before it, stone dragged over stone: dark noise broken into grains as
    // the slab catches and slips, slowing as it closes, and dying away into
    // the slam rather than stopping at it.
    constexpr double overlap = 0.25;
    Samples grind(SamplesFor(impact + overlap));
    tools::Random random(0xd00c);
    OnePoleLowPass darkA(380), darkB(380);
    StateVariableFilter grit(1.3);
    double grain = 0;
    double grainLeft = 0;
    for (std::size_t i = 0; i < grind.size(); ++i) {
        const double t = TimeOf(i);
        if (grainLeft <= 0) {
            grain = random.between(0.25, 1.0);
            grainLeft = random.between(0.008, 0.035) * (1 + t / impact);  // the catches come slower
        }
        grainLeft -= 1.0 / kSampleRate;
        const double rise = std::min(1.0, t / 0.25);
        const double settle = t < impact - 0.35 ? 1.0 : std::max(0.0, 1 - (t - (impact - 0.35)) / (0.35 + overlap));
        const double noise = random.noise();
        const double body = darkB.Step(darkA.Step(noise)) * 4.0;
        const double sand = grit.Step(noise, 700).band * 0.12;
        grind[i] = rise * settle * settle * grain * (body + sand);
    }
    FadeEdges(grind, 0.05, 0.02);
    double drumPeak = 0;
    for (const float s : out.samples) {
        drumPeak = std::max(drumPeak, static_cast<double>(std::abs(s)));
    }
    Normalise(grind, std::max(drumPeak, 0.05) * 0.45);
    MixMono(out, grind, 0, 1.0, 0.45);
    return Finish(out, kDoorCloseSeconds, 0.6);
}

}  // namespace vaskar::tonegen
