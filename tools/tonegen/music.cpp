#include "music.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vaskar::tonegen {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;
constexpr double music_peak = 0.25;  // about -12 dBFS

double degree_to_semitones(Scale scale, int degree) {
    static constexpr std::array<int, 5> major = {0, 2, 4, 7, 9};
    static constexpr std::array<int, 5> minor = {0, 3, 5, 7, 10};
    const auto& steps = scale == Scale::MajorPentatonic ? major : minor;
    return 12.0 * (degree / 5) + steps[static_cast<std::size_t>(degree % 5)];
}

// One note of `seconds` (the time until the next note, for held timbres).
Samples render_note(Timbre timbre, double hz, double held_seconds) {
    const double length = timbre == Timbre::Flute ? held_seconds + 0.35 : 2.6;
    Samples note(samples_for(length));
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double t = time_of(i);
        double value = 0;
        switch (timbre) {
        case Timbre::Bell: {
            const double attack = std::min(1.0, t / 0.006);
            value = attack * (std::sin(two_pi * hz * t) * std::exp(-t / 0.9) +
                              0.22 * std::sin(two_pi * hz * 2 * t) * std::exp(-t / 0.5) +
                              0.06 * std::sin(two_pi * hz * 4.2 * t) * std::exp(-t / 0.15));
            break;
        }
        case Timbre::Pluck: {
            const double attack = std::min(1.0, t / 0.004);
            for (int k = 1; k <= 4; ++k) {
                value += std::sin(two_pi * hz * k * t) * std::exp(-t * (1.6 + 1.4 * k)) / (k * k);
            }
            value *= attack;
            break;
        }
        case Timbre::Flute: {
            const double attack = std::min(1.0, t / 0.08);
            const double release = t < held_seconds ? 1.0 : std::max(0.0, 1.0 - (t - held_seconds) / 0.35);
            const double vibrato = 1 + 0.003 * std::sin(two_pi * 5 * t) * std::min(1.0, t / 0.4);
            value = attack * release * 0.7 *
                    (std::sin(two_pi * hz * vibrato * t) + 0.12 * std::sin(two_pi * hz * 2 * vibrato * t));
            break;
        }
        }
        note[i] = value;
    }
    return note;
}

// A soft low note: a slow swell and a long fade.
Samples render_bass(double hz, double seconds) {
    Samples note(samples_for(seconds));
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double t = time_of(i);
        const double envelope = std::min(1.0, t / 0.05) * std::exp(-t / 1.4);
        note[i] = envelope * (std::sin(two_pi * hz * t) + 0.15 * std::sin(two_pi * hz * 2 * t));
    }
    return note;
}

// Steps until the next note (or the end), counting this one.
std::size_t held_steps(std::string_view line, std::size_t at) {
    std::size_t steps = 1;
    while (at + steps < line.size() && line[at + steps] == '.') {
        ++steps;
    }
    return steps;
}

void add_line(Samples& out, const MusicPiece& piece, std::string_view line, double base_hz, bool bass, double gain) {
    for (std::size_t step = 0; step < line.size(); ++step) {
        const char c = line[step];
        if (c < '0' || c > '9') {
            continue;
        }
        const double hz = semitones(base_hz, degree_to_semitones(piece.scale, c - '0'));
        const double held = static_cast<double>(held_steps(line, step)) * piece.step_seconds;
        const Samples note = bass ? render_bass(hz, 3.0) : render_note(piece.timbre, hz, held);
        mix_into(out, note, samples_for(static_cast<double>(step) * piece.step_seconds), gain);
    }
}

}  // namespace

double loop_seconds(const MusicPiece& piece) {
    return static_cast<double>(piece.melody.size()) * piece.step_seconds;
}

Samples render_music(const MusicPiece& piece) {
    Samples out(samples_for(loop_seconds(piece)));
    add_line(out, piece, piece.melody, piece.tonic_hz * 4, false, 1.0);
    add_line(out, piece, piece.bass, piece.tonic_hz, true, 0.55);
    // A faint echo, which softens the notes into a space.
    const std::size_t delay = samples_for(0.33);
    for (std::size_t i = delay; i < out.size(); ++i) {
        out[i] += 0.22 * out[i - delay];
    }
    normalise(out, music_peak);
    fade_edges(out, 0.01, 0.4);
    return out;
}

}  // namespace vaskar::tonegen
