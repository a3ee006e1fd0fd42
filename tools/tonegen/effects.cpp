#include "effects.h"

#include <cmath>
#include <numbers>

#include "random.h"

namespace vaskar::tonegen {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

}  // namespace

Samples render_link_whoosh() {
    constexpr double length = 1.5;
    Samples out(samples_for(length));
    tools::Random random(0x11ce);
    StateVariableFilter filter(0.9);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double progress = t / length;
        // Swells for two thirds of the way, then dies away.
        const double swell = progress < 0.66 ? std::sin(progress / 0.66 * std::numbers::pi / 2)
                                             : std::cos((progress - 0.66) / 0.34 * std::numbers::pi / 2);
        const double centre = 250 * std::pow(3600.0 / 250, progress);
        const double air = filter.step(random.noise(), centre).band;
        phase += two_pi * (280 + 520 * progress * progress) / sample_rate;
        out[i] = swell * swell * (air * 0.9 + 0.12 * std::sin(phase));
    }
    normalise(out, 0.45);
    fade_edges(out, 0.02, 0.05);
    return out;
}

Samples render_door_click() {
    Samples out(samples_for(0.12));
    tools::Random random(0xc11c);
    for (const double at : {0.0, 0.038}) {
        const double loudness = at == 0 ? 1.0 : 0.6;
        const std::size_t start = samples_for(at + 0.002);
        double previous = 0;
        for (std::size_t i = 0; start + i < out.size(); ++i) {
            const double t = time_of(i);
            const double noise = random.noise();
            const double crack = (noise - previous) * std::exp(-t / 0.0025);  // differenced: bright
            previous = noise;
            const double ring = std::sin(two_pi * 1850 * t) * std::exp(-t / 0.012) +
                                0.5 * std::sin(two_pi * 3100 * t) * std::exp(-t / 0.006);
            out[start + i] += loudness * (crack * 0.7 + ring * 0.5);
        }
    }
    normalise(out, 0.5);
    fade_edges(out, 0.001, 0.02);
    return out;
}

Samples render_page_turn() {
    constexpr double length = 0.45;
    Samples out(samples_for(length));
    tools::Random random(0xa9e);
    StateVariableFilter filter(1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double progress = t / length;
        // A quick rise, a fluttering middle and a last flap.
        const double envelope = std::min(1.0, t / 0.04) * (1 - progress) * (1 - progress);
        const double flutter = 0.6 + 0.4 * std::abs(std::sin(two_pi * 11 * t + 3 * progress));
        const double flap = 0.8 * std::exp(-std::pow((t - 0.3) / 0.02, 2));
        const double centre = 2600 + 1400 * std::sin(std::numbers::pi * progress);
        const double rustle = filter.step(random.noise(), centre).band;
        out[i] = rustle * (envelope * flutter + flap);
    }
    normalise(out, 0.35);
    fade_edges(out, 0.005, 0.06);
    return out;
}

Samples render_door_close() {
    constexpr double length = 0.7;
    Samples out(samples_for(length));
    tools::Random random(0xd00c);
    OnePoleLowPass muffle(260);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double pitch = 45 + 30 * std::exp(-t / 0.06);  // drops as the door settles
        phase += two_pi * pitch / sample_rate;
        const double body = std::sin(phase) * std::exp(-t / 0.16);
        const double knock = std::sin(two_pi * 175 * t) * std::exp(-t / 0.03) * 0.4;
        const double impact = muffle.step(random.noise()) * std::exp(-t / 0.025) * 2.5;
        out[i] = std::min(1.0, t / 0.002) * (body + knock + impact);
    }
    normalise(out, 0.7);
    fade_edges(out, 0.001, 0.15);
    return out;
}

}  // namespace vaskar::tonegen
