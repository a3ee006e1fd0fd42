/*
 * Synthesizes looping background sound from filtered noise, sine tones and a few SoundFont notes.
 * RenderAmbience seeds one random generator and hands it to a generator function, which fills a
 * stereo buffer running a few seconds past the loop. Continuous textures then go through
 * CrossfadeIntoLoop, and scattered events through FoldIntoLoop. The slow level curves repeat over
 * the loop, so the overhang has the same loudness as the beginning it is joined to. Since the
 * random generator is shared, adding or reordering draws changes what a given seed produces.
 */
#include "tools/tonegen/ambience.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/common/random.h"
#include "tools/tonegen/fluid_render.h"
#include "tools/tonegen/synth.h"

namespace vaskar::tonegen {

namespace {

// Scattered sounds start before the loop's end and need this room to ring out, because AddTo drops
// whatever lies past the buffer.
constexpr double overhang = 3.0;  // seconds rendered past the loop for the cross-fade

// A slow curve in 0..1 that repeats a whole number of times over the loop,
// about once every `period` seconds. It is even about the loop's start (a
// crest there, or with `trough` a trough), so the seconds before the seam
// mirror those after it.
struct Swell {
    double loop;
    double period;
    bool trough = false;

    double at(double t) const {
        // Rounding to whole cycles makes at(t + loop) equal at(t), which the cross-fade relies on.
        // A 60 second loop with a period of 7.5 gets 8 cycles; a 10 second loop with a period of
        // 31 would round to 0, so it is raised to 1.
        const double cycles = std::max(1.0, std::round(loop / period));
        // Gives 1 at t = 0, or 0 with trough. Two swells of equal loop and period but opposite
        // trough add up to 1 at any time, so one ear is loud while the other is quiet.
        return 0.5 + (trough ? -0.5 : 0.5) * std::cos(kTwoPi * cycles * t / loop);
    }
};

void AddTo(Stereo& out, std::size_t frame, double left, double right) {
    if (frame < out.frames()) {
        out.samples[2 * frame] += static_cast<float>(left);
        out.samples[2 * frame + 1] += static_cast<float>(right);
    }
}

// A mono sound placed at `pan` (0 left .. 1 right), with a few quieter
// echoes a little to the other side.
void Place(Stereo& out, const Samples& sound, double at, double pan, double gain, double echo = 0) {
    // The squares of the two pan factors add up to 1, so the power stays the same wherever the
    // sound is placed: at pan 0.5 both are about 0.71.
    const double left = gain * std::cos(pan * std::numbers::pi / 2);
    const double right = gain * std::sin(pan * std::numbers::pi / 2);
    const std::size_t start = SamplesFor(at);
    static constexpr double delays[] = {0.0, 0.11, 0.23, 0.37};
    for (std::size_t tap = 0; tap < (echo > 0 ? 4U : 1U); ++tap) {
        // The echoes weaken with their number: an echo of 0.45 gives taps of 0.45, 0.225 and 0.15
        // after the full-strength sound.
        const double g = tap == 0 ? 1.0 : echo / static_cast<double>(tap);
        const std::size_t offset = start + SamplesFor(delays[tap]);
        // Taps 1 and 3 exchange the two gains, so a sound at pan 0.2 echoes from 0.8; tap 2 stays
        // on the sound's own side.
        const bool swap = tap % 2 == 1;
        for (std::size_t i = 0; i < sound.size(); ++i) {
            AddTo(out, offset + i, sound[i] * g * (swap ? right : left), sound[i] * g * (swap ? left : right));
        }
    }
}

Stereo Silent(double seconds) {
    Stereo out;
    // Samples are interleaved left and right, hence two floats for each frame.
    out.samples.assign(2 * FramesFor(seconds), 0.0F);
    return out;
}

// The sea on a shore: each wave rises as a darker roar, breaks into a
// bright wash and draws back; the two ears hear unrelated water.
Stereo Sea(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    for (int side = 0; side < 2; ++side) {
        // The filters carry state from sample to sample, so each ear has its own set and its
        // frames must be run through in order.
        StateVariableFilter body(0.9);
        StateVariableFilter foam(0.7);
        OnePoleLowPass soften(9000);
        // The right ear starts in a trough, so waves break on alternate sides.
        const Swell wave{loop, 7.5, side == 1};
        const Swell set{loop, 31, side == 1};
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const double t = TimeOf(i);
            // Stays within 0..1: the longer swell scales the wave between 0.6 and 1, so some waves
            // come in bigger than others.
            const double w = wave.at(t) * (0.6 + 0.4 * set.at(t));
            const double noise = random.noise();
            // The filter frequency goes from 250 in a trough to 1650 at a full crest, while the
            // gain goes from 0.35 to 1, so a wave grows brighter as it grows louder.
            const double roar = body.Step(noise, 250 + 1400 * w).low * (0.35 + 0.65 * w);
            // The cube keeps the wash near the crest: at w = 0.5 it has only an eighth of its full
            // strength.
            const double wash = soften.Step(foam.Step(noise, 4500).high) * std::pow(w, 3) * 0.5;
            out.samples[2 * i + static_cast<std::size_t>(side)] = static_cast<float>(0.5 * roar + wash);
        }
    }
    return out;
}

// Gulls far off: a few cries of falling "kyow" syllables now and then.
Stereo Gulls(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    // Only the start of a group of cries is held inside the loop; its later syllables may run on
    // into the overhang.
    for (double at = random.between(0.5, 3); at < loop; at += random.between(4, 10)) {
        const int syllables = 2 + random.below(3);
        const double pitch = random.between(1150, 1500);
        const double pan = random.between(0.15, 0.85);
        const double gain = random.between(0.3, 0.6);
        for (int s = 0; s < syllables; ++s) {
            const double length = random.between(0.18, 0.3);
            Samples cry(SamplesFor(length));
            double phase = 0;
            for (std::size_t i = 0; i < cry.size(); ++i) {
                const double x = TimeOf(i) / length;
                // Starts at 1.32 times the pitch and ends near 0.8 times: 1200 falls from 1584 to
                // about 960. The last factor adds nine small wobbles of 2 percent to a syllable,
                // whatever its length.
                const double f =
                    pitch * (1.12 - 0.32 * x + 0.2 * std::exp(-x * 12)) * (1 + 0.02 * std::sin(kTwoPi * 9 * x));
                // The phase is summed step by step because the frequency changes; multiplying the
                // current frequency by the time would bend the pitch wrongly.
                phase += kTwoPi * f / kSampleRate;
                double voice = 0;
                for (int h = 1; h <= 5; ++h) {
                    voice += std::sin(h * phase) / (h * 1.4);
                }
                // The half-sine envelope is zero at the start and returns towards zero at the end,
                // so a syllable doesn't click; the square root makes it swell and fade faster. The
                // noise roughens the voice.
                cry[i] = voice * std::sqrt(std::sin(std::numbers::pi * x)) * (0.85 + 0.15 * random.noise());
            }
            Place(out, cry, at + s * (length + random.between(0.05, 0.12)), pan, gain * (1 - 0.15 * s), 0.25);
        }
    }
    return out;
}

// Wind over open ground: a hollow whistle that rises and falls with the
// gusts over a low rumble. The loop comes round in a lull on both sides.
Stereo Wind(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    for (int side = 0; side < 2; ++side) {
        StateVariableFilter whistle(0.35);
        OnePoleLowPass rumbleA(180), rumbleB(180);
        // Both ears share this swell, so gusts arrive together; the slower one below only makes
        // them differ in strength, between half and full.
        const Swell gust{loop, 11, true};
        const Swell slow{loop, 37, side == 1};
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const double t = TimeOf(i);
            const double g = gust.at(t) * (0.5 + 0.5 * slow.at(t));
            const double noise = random.noise();
            const double howl = whistle.Step(noise, 260 + 700 * g).band * (0.45 + 0.55 * g);
            // Two low-pass stages in a row cut the highs more steeply than one, and the factor of
            // 6 makes up for the level they take away.
            const double rumble = rumbleB.Step(rumbleA.Step(noise)) * 6 * (0.4 + 0.6 * g);
            out.samples[2 * i + static_cast<std::size_t>(side)] = static_cast<float>(0.6 * howl + rumble);
        }
    }
    return out;
}

// A drop falling into water: a small bubble whose note rises as it rings.
Samples Drop(double pitch) {
    Samples sound(SamplesFor(0.12));
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = TimeOf(i);
        // The note climbs towards 1.7 times its pitch with a time constant of 20 ms: a drop of
        // 1000 has reached about 1442 after 20 ms.
        phase += kTwoPi * pitch * (1 + 0.7 * (1 - std::exp(-t / 0.02))) / kSampleRate;
        // The ramp over the first millisecond prevents a click, and by the end of the 0.12 seconds
        // the decay has brought the drop below 1 percent.
        sound[i] = std::sin(phase) * std::exp(-t / 0.025) * std::min(1.0, t / 0.001);
    }
    return sound;
}

// A drop starting just before the loop's end finishes its last echo about 0.49 seconds later, well
// within the overhang.
Stereo Drips(double loop, tools::Random& random, double echo) {
    Stereo out = Silent(loop + overhang);
    for (double at = random.between(0.2, 1); at < loop; at += random.between(0.7, 3.2)) {
        Place(out, Drop(random.between(900, 2400)), at, random.between(0.1, 0.9), random.between(0.2, 0.5), echo);
    }
    return out;
}

// Still air in a closed room: a soft, slowly breathing hush.
Stereo Air(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    for (int side = 0; side < 2; ++side) {
        StateVariableFilter hush(1.0);
        const Swell breath{loop, 13, side == 1};
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const double t = TimeOf(i);
            // Stays within 0.5..1, so the hush never dies away; it drives both the level and the
            // filter frequency, which moves between 950 and 1400.
            const double b = 0.5 + 0.5 * breath.at(t);
            out.samples[2 * i + static_cast<std::size_t>(side)] =
                static_cast<float>(hush.Step(random.noise(), 500 + 900 * b).band * b);
        }
    }
    return out;
}

// The sea heard from inside a cave: deep surges and their boom.
Stereo Cave(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    for (int side = 0; side < 2; ++side) {
        OnePoleLowPass a(140), b(140);
        StateVariableFilter swash(1.1);
        const Swell surge{loop, 9, side == 1};
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const double t = TimeOf(i);
            // The floor of 0.3 keeps some sound between surges: the boom's swell factor then runs
            // from 0.51 to 1 and the hiss's from 0.075 to 0.25.
            const double s = 0.3 + 0.7 * surge.at(t);
            const double noise = random.noise();
            const double boom = b.Step(a.Step(noise)) * 8 * (0.3 + 0.7 * s);
            const double hiss = swash.Step(noise, 700 + 1500 * s).band * 0.25 * s;
            out.samples[2 * i + static_cast<std::size_t>(side)] = static_cast<float>(boom + hiss);
        }
    }
    return out;
}

// A summer night: three crickets chirping, each at its own pitch and pace.
Stereo Night(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    static constexpr double pitches[] = {4100, 4600, 5200};
    for (const double pitch : pitches) {
        const double pace = random.between(0.55, 0.95);
        const double pan = random.between(0.1, 0.9);
        const double gain = random.between(0.15, 0.3);
        // The pace varies by up to 8 percent from chirp to chirp, so the three crickets don't lock
        // into a fixed pattern.
        for (double at = random.between(0, pace); at < loop; at += pace * random.between(0.92, 1.08)) {
            const int pulses = 3 + random.below(2);
            Samples chirp(SamplesFor(0.032 * pulses));
            for (std::size_t i = 0; i < chirp.size(); ++i) {
                const double t = TimeOf(i);
                // Pulses begin every 32 ms and sound for 14 ms. At t = 0.040 the second pulse is 8
                // ms old, so within is about 0.57 and the tone is near its peak; from 1 upwards it
                // is silent.
                const double within = std::fmod(t, 0.032) / 0.014;
                const double shape = within < 1 ? std::sin(std::numbers::pi * within) : 0;
                chirp[i] = std::sin(kTwoPi * pitch * t) * shape;
            }
            Place(out, chirp, at, pan, gain);
        }
    }
    return out;
}

// Insects buzzing high in the trees, swelling and fading.
Stereo Insects(double loop, tools::Random& random) {
    Stereo out = Silent(loop + overhang);
    for (int side = 0; side < 2; ++side) {
        const Swell chorus{loop, 17, side == 1};
        const double pitch = side == 0 ? 6300 : 6900;
        StateVariableFilter edge(0.3);
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const double t = TimeOf(i);
            // Switches the tone's loudness smoothly between 0 and 1, 46 times a second and in step
            // in both ears, while the chorus swell moves the sound from side to side.
            const double buzz = 0.5 + 0.5 * std::sin(kTwoPi * 46 * t);
            const double tone = edge.Step(random.noise(), pitch).band * 0.5 + std::sin(kTwoPi * pitch * t) * 0.3;
            out.samples[2 * i + static_cast<std::size_t>(side)] =
                static_cast<float>(tone * buzz * (0.2 + 0.8 * chorus.at(t)) * 0.4);
        }
    }
    return out;
}

// Birds of the forest: two-note whistles, and the SoundFont's bird tweet.
Stereo Birds(double loop, tools::Random& random, const std::filesystem::path& soundfont) {
    Stereo out = Silent(loop + overhang);
    Arrangement tweets;
    tweets.seconds = loop;
    // The two channels differ in volume and pan, so the side drawn for each tweet decides where it
    // is heard.
    tweets.channels = {{0, 0, 123, 90, 30, 90, 0}, {1, 0, 123, 80, 98, 90, 0}};
    // Stopping 1.5 seconds early lets the longest tweet, 1 second, end within the loop. The
    // answering whistle may start up to 0.1 seconds past it and rings out in the overhang.
    for (double at = random.between(0.5, 2); at < loop - 1.5; at += random.between(2.5, 7)) {
        const int side = random.below(2);
        const int key = 60 + random.below(18);
        tweets.notes.push_back({side, key, 50 + random.below(40), at, random.between(0.3, 1.0)});
        // A whistle answers from further away.
        const double answer = at + random.between(0.8, 1.6);
        const double low = random.between(1800, 2600);
        const double high = low * random.between(1.2, 1.5);
        Samples whistle(SamplesFor(0.5));
        double phase = 0;
        for (std::size_t i = 0; i < whistle.size(); ++i) {
            const double x = TimeOf(i) / 0.5;
            // With low 2000 and high 2600, the second note starts at 2060 and sinks to 2000.
            const double f = x < 0.45 ? high : low + (high - low) * 0.2 * (1 - x);
            phase += kTwoPi * f / kSampleRate;
            // Between x = 0.45 and 0.5 this is negative and the shape is zero, so the jump in
            // pitch falls into a 25 ms silence.
            const double within = x < 0.45 ? x / 0.45 : (x - 0.5) / 0.5;
            const double shape = within >= 0 && within <= 1 ? std::sin(std::numbers::pi * within) : 0;
            whistle[i] = std::sin(phase) * shape;
        }
        Place(out, whistle, answer, random.between(0.1, 0.9), random.between(0.15, 0.3), 0.2);
    }
    const Stereo sung = RenderArrangement(soundfont, tweets, {0.7, 0.4}, overhang);
    for (std::size_t i = 0; i < std::min(out.samples.size(), sung.samples.size()); ++i) {
        out.samples[i] += sung.samples[i];
    }
    return out;
}

// The SoundFont's own seashore, held in long overlapping breaths.
Stereo Seashore(double loop, const std::filesystem::path& soundfont) {
    Arrangement shore;
    shore.seconds = loop;
    shore.channels = {{0, 0, 122, 100, 40, 80, 0}, {1, 0, 122, 100, 88, 80, 0}};
    // Fits a whole number of breaths into the loop: 60 seconds gives 7 of about 8.57 seconds.
    const double breath = loop / std::max(1.0, std::round(loop / 9.0));
    // The half-second margin stops rounding errors in the repeated sum from adding a stroke right
    // at the loop's end.
    for (double at = 0; at < loop - 0.5; at += breath) {
        // Lasting 1.2 breaths, each stroke overlaps the next, except where the loop's end cuts it
        // short. The second channel enters half a breath later and covers the joins.
        shore.notes.push_back({0, 55, 70, at, std::min(breath * 1.2, loop - at)});
        shore.notes.push_back(
            {1, 60, 60, at + breath / 2 < loop ? at + breath / 2 : at, std::min(breath, loop - at - breath / 2)});
    }
    // A second-channel note whose delayed start would reach the loop's end has a length of zero or
    // less and is dropped here.
    std::erase_if(shore.notes, [](const Note& note) { return note.length <= 0.05; });
    Stereo out = RenderArrangement(soundfont, shore, {0.6, 0.4}, overhang);
    // Pads or trims the rendered sound to the same length as the synthesized layers.
    out.samples.resize(2 * FramesFor(loop + overhang), 0.0F);
    return out;
}

// The target keeps its length, and whatever the source has beyond it is ignored.
void AddInto(Stereo& target, const Stereo& source, double gain) {
    for (std::size_t i = 0; i < std::min(target.samples.size(), source.samples.size()); ++i) {
        target.samples[i] += static_cast<float>(source.samples[i] * gain);
    }
}

}  // namespace

Stereo CrossfadeIntoLoop(const Stereo& longer, std::size_t frames) {
    // Without this check the unsigned subtraction below would wrap.
    if (longer.frames() < frames) {
        throw std::logic_error("crossfade_into_loop: the sound is shorter than the loop");
    }
    Stereo loop;
    loop.samples.assign(longer.samples.begin(), longer.samples.begin() + static_cast<std::ptrdiff_t>(2 * frames));
    // The fade covers the whole overhang unless the loop is shorter: a 2 second loop with 3
    // seconds of overhang fades over 2. With no overhang the loop is a plain copy.
    const std::size_t fade = std::min(frames, longer.frames() - frames);
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const auto in = static_cast<float>(std::sin(x * std::numbers::pi / 2));
        const auto out = static_cast<float>(std::cos(x * std::numbers::pi / 2));
        for (std::size_t c = 0; c < 2; ++c) {
            // At the start the overhang dominates, so the loop's last frame is followed by nearly
            // the frame that came next in the longer sound. The loop's own beginning takes over as
            // the fade goes on.
            loop.samples[2 * i + c] = loop.samples[2 * i + c] * in + longer.samples[2 * (frames + i) + c] * out;
        }
    }
    return loop;
}

Stereo RenderAmbience(AmbienceKind kind, double seconds, const std::filesystem::path& soundfont, std::uint64_t seed) {
    tools::Random random(seed);
    Stereo longer;
    switch (kind) {
    case AmbienceKind::Sea:
        longer = Sea(seconds, random);
        // Mixed in before the join, so both layers go through the same cross-fade.
        AddInto(longer, Seashore(seconds, soundfont), 0.8);
        break;
    case AmbienceKind::Gulls:
        // Scattered cries skip the cross-fade at the end, which would hush those near the start by
        // bringing them up from almost nothing.
        return FoldIntoLoop(Gulls(seconds, random), FramesFor(seconds));
    case AmbienceKind::Wind:
        longer = Wind(seconds, random);
        break;
    case AmbienceKind::Cave:
        longer = Cave(seconds, random);
        break;
    case AmbienceKind::Drips:
        return FoldIntoLoop(Drips(seconds, random, 0.45), FramesFor(seconds));
    case AmbienceKind::Air:
        longer = Air(seconds, random);
        break;
    case AmbienceKind::Night:
        return FoldIntoLoop(Night(seconds, random), FramesFor(seconds));
    case AmbienceKind::Jungle:
        // Insects must draw its random numbers before Birds; swapping them would change both for
        // the same seed.
        longer = Insects(seconds, random);
        AddInto(longer, Birds(seconds, random, soundfont), 1.0);
        break;
    }
    return CrossfadeIntoLoop(longer, FramesFor(seconds));
}

}  // namespace vaskar::tonegen
