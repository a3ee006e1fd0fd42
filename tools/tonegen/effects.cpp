#include "effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fluid_render.h"
#include "random.h"
#include "synth.h"

namespace vaskar::tonegen {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// Cuts or pads to `seconds` and fades the last stretch out to silence.
Stereo finish(Stereo sound, double seconds, double fade_seconds) {
    const std::size_t frames = frames_for(seconds);
    sound.samples.resize(frames * 2, 0.0F);
    const std::size_t fade = frames_for(fade_seconds);
    for (std::size_t i = 0; i < fade; ++i) {
        const double t = static_cast<double>(i + 1) / static_cast<double>(fade);
        const auto gain = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
        const std::size_t frame = frames - fade + i;
        sound.samples[2 * frame] *= gain;
        sound.samples[2 * frame + 1] *= gain;
    }
    return sound;
}

void mix_mono(Stereo& target, const Samples& source, std::size_t offset, double gain, double pan) {
    const double left = gain * std::cos(pan * std::numbers::pi / 2);
    const double right = gain * std::sin(pan * std::numbers::pi / 2);
    for (std::size_t i = 0; i < source.size() && offset + i < target.frames(); ++i) {
        target.samples[2 * (offset + i)] += static_cast<float>(source[i] * left);
        target.samples[2 * (offset + i) + 1] += static_cast<float>(source[i] * right);
    }
}

}  // namespace

Stereo render_link_sound(const std::filesystem::path& soundfont) {
    Arrangement shimmer;
    shimmer.seconds = 1.9;
    // A reversed cymbal swells under a celesta and a glockenspiel running
    // up a lydian scale, faster and brighter as they climb; a harp follows.
    shimmer.channels = {{0, 0, 119, 110, 64, 90, 40}, {1, 0, 8, 100, 44, 110, 80},
                        {2, 0, 9, 90, 84, 110, 80},   {3, 0, 46, 95, 64, 110, 60}};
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
    return finish(render_arrangement(soundfont, shimmer, {0.8, 0.6}, 1.0), link_sound_seconds, 0.5);
}

Stereo render_door_click(const std::filesystem::path& soundfont) {
    Arrangement click;
    click.seconds = 0.3;
    // The percussion kit: a side stick for the latch, a high wood block
    // for the catch falling back.
    click.channels = {{9, 128, 0, 120, 60, 30, 0}};
    click.notes = {{9, 37, 110, 0.0, 0.1}, {9, 76, 70, 0.045, 0.1}};
    return finish(render_arrangement(soundfont, click, {0.3, 0.3}, 0.3), door_click_seconds, 0.15);
}

Stereo render_page_turn() {
    Samples rustle(samples_for(page_turn_seconds));
    tools::Random random(0xa9e);
    StateVariableFilter filter(1.2);
    constexpr double length = 0.45;
    for (std::size_t i = 0; i < rustle.size(); ++i) {
        const double t = time_of(i);
        const double progress = std::min(1.0, t / length);
        // A quick rise, a fluttering middle and a last flap.
        const double envelope = std::min(1.0, t / 0.04) * (1 - progress) * (1 - progress);
        const double flutter = 0.6 + 0.4 * std::abs(std::sin(two_pi * 11 * t + 3 * progress));
        const double flap = 0.8 * std::exp(-std::pow((t - 0.3) / 0.02, 2));
        const double centre = 2600 + 1400 * std::sin(std::numbers::pi * progress);
        rustle[i] = filter.step(random.noise(), centre).band * (envelope * flutter + flap);
    }
    fade_edges(rustle, 0.005, 0.1);
    Stereo out;
    out.samples.resize(rustle.size() * 2);
    // The page sweeps from right to left.
    Samples first(rustle.begin(), rustle.begin() + static_cast<std::ptrdiff_t>(samples_for(0.2)));
    Samples rest(rustle.begin() + static_cast<std::ptrdiff_t>(samples_for(0.2)), rustle.end());
    mix_mono(out, first, 0, 1.0, 0.7);
    mix_mono(out, rest, samples_for(0.2), 1.0, 0.35);
    return finish(out, page_turn_seconds, 0.05);
}

Stereo render_door_close(const std::filesystem::path& soundfont) {
    constexpr double impact = 1.2;
    Arrangement boom;
    boom.seconds = impact + 0.5;
    // Taiko, timpani and the bass drum strike together as the slab lands.
    boom.channels = {{0, 0, 116, 120, 64, 100, 0}, {1, 0, 47, 110, 56, 100, 0}, {9, 128, 0, 110, 70, 90, 0}};
    boom.notes = {{0, 36, 127, impact, 0.5}, {1, 38, 120, impact, 1.2}, {9, 35, 127, impact, 0.3},
                  {9, 36, 100, impact + 0.01, 0.3}};
    Stereo out = render_arrangement(soundfont, boom, {0.9, 0.7}, door_close_seconds);

    // Before it, stone grinding on stone: low noise that drags unevenly.
    Samples grind(samples_for(impact + 0.05));
    tools::Random random(0xd00c);
    OnePoleLowPass muffle(420);
    StateVariableFilter scrape(1.4);
    for (std::size_t i = 0; i < grind.size(); ++i) {
        const double t = time_of(i);
        const double drag = 0.55 + 0.45 * std::sin(two_pi * 3.1 * t) * std::sin(two_pi * 1.3 * t + 0.5);
        const double rise = std::min(1.0, t / 0.25);
        const double noise = random.noise();
        grind[i] = rise * drag * (muffle.step(noise) * 2.2 + 0.25 * scrape.step(noise, 900 + 300 * drag).band);
    }
    fade_edges(grind, 0.05, 0.04);
    double drum_peak = 0;
    for (const float s : out.samples) {
        drum_peak = std::max(drum_peak, static_cast<double>(std::abs(s)));
    }
    normalise(grind, std::max(drum_peak, 0.05) * 0.45);
    mix_mono(out, grind, 0, 1.0, 0.45);
    return finish(out, door_close_seconds, 0.6);
}

}  // namespace vaskar::tonegen
