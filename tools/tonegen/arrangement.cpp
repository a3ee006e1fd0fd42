#include "arrangement.h"

#include <algorithm>
#include <cmath>

#include "random.h"

namespace vaskar::tonegen {

namespace {

struct Context {
    const PieceScore& piece;
    double beat_seconds;
    tools::Random random;
    Arrangement out;

    // MIDI key of a scale degree (1-based, may run past 7 or below 1).
    int key_of(int degree, int octave, int accidental = 0) const {
        const int index = degree - 1;
        const int wrapped = ((index % 7) + 7) % 7;
        const int octaves = (index - wrapped) / 7;
        return 12 * (octave + 1 + octaves) + piece.tonic + piece.mode[static_cast<std::size_t>(wrapped)] + accidental;
    }

    void add(int channel, int key, int velocity, double start_beat, double beats) {
        const int wobble = static_cast<int>(std::lround(random.noise() * 6));
        const double start = start_beat * beat_seconds;
        // Every note ends by the loop's end; its release rings over the seam.
        const double length = std::min(beats * beat_seconds, out.seconds - start);
        out.notes.push_back({channel, std::clamp(key, 21, 108), std::clamp(velocity + wobble, 1, 127), start, length});
    }
};

// The degrees of a chord's tones, from its root up.
std::vector<int> chord_degrees(const Chord& chord) {
    std::vector<int> degrees = {chord.degree, chord.degree + 2, chord.degree + 4};
    if (chord.seventh) {
        degrees.push_back(chord.degree + 6);
    }
    return degrees;
}

}  // namespace

Arrangement arrange(const MusicBook& book, const PieceScore& piece) {
    Context context{piece, 60.0 / piece.tempo, tools::Random(tools::hash_text(piece.file_name)), {}};
    const double pass = pass_beats(book, piece);
    const int bars = static_cast<int>(pass) / piece.meter;
    context.out.seconds = piece_seconds(book, piece);

    int channel = 0;
    static constexpr int pans[] = {64, 40, 88, 52, 76, 30, 98, 64};
    for (std::size_t index = 0; index < piece.parts.size(); ++index) {
        const Part& part = piece.parts[index];
        if (channel == 9) {
            ++channel;  // the percussion channel
        }
        const bool sustained = part.role == Role::Pad || part.role == Role::Drone;
        context.out.channels.push_back({channel, 0, part.program, part.volume, pans[index % 8],
                                        sustained ? 100 : 70, sustained ? 70 : 25});
        for (int p = 1; p <= piece.passes; ++p) {
            if (p < part.first_pass || p > part.last_pass) {
                continue;
            }
            const double start = (p - 1) * pass;
            const int lift = 4 * (p - 1);  // a little stronger each time round
            switch (part.role) {
            case Role::Lead:
            case Role::Counter: {
                const int down = part.role == Role::Counter ? -2 : 0;  // a diatonic third below
                const int velocity = (part.role == Role::Lead ? 84 : 62) + lift;
                double beat = start;
                for (const auto& name : piece.melody) {
                    for (const auto& note : book.motifs.find(name)->second.notes) {
                        if (note.degree != 0) {
                            const bool downbeat = std::fmod(beat, piece.meter) == 0;
                            context.add(channel,
                                        context.key_of(note.degree + down, part.octave + note.octave, note.accidental),
                                        velocity + (downbeat ? 6 : 0), beat, note.beats * 0.96);
                        }
                        beat += note.beats;
                    }
                }
                break;
            }
            case Role::Pad:
            case Role::Bass:
            case Role::Arp:
            case Role::Bells:
            case Role::Pulse:
                for (int bar = 0; bar < bars; ++bar) {
                    const Chord& chord = piece.chords[static_cast<std::size_t>(bar) % piece.chords.size()];
                    const auto degrees = chord_degrees(chord);
                    const double at = start + bar * piece.meter;
                    const double meter = piece.meter;
                    if (part.role == Role::Pad) {
                        for (const int degree : degrees) {
                            context.add(channel, context.key_of(degree, part.octave), 56 + lift, at, meter);
                        }
                    } else if (part.role == Role::Bass) {
                        const int root = context.key_of(chord.degree, part.octave);
                        if (piece.meter % 2 == 0 && piece.tempo >= 90) {
                            context.add(channel, root, 78 + lift, at, meter / 2 * 0.9);
                            context.add(channel, context.key_of(chord.degree + 4, part.octave - 1), 70 + lift,
                                        at + meter / 2, meter / 2 * 0.9);
                        } else {
                            context.add(channel, root, 76 + lift, at, meter * 0.98);
                        }
                    } else if (part.role == Role::Arp) {
                        std::vector<int> tones = degrees;
                        tones.push_back(chord.degree + 7);
                        const int steps = piece.meter * 2;
                        for (int step = 0; step < steps; ++step) {
                            const int rise = step % (2 * static_cast<int>(tones.size()) - 2);
                            const int pick = rise < static_cast<int>(tones.size())
                                                 ? rise
                                                 : 2 * static_cast<int>(tones.size()) - 2 - rise;
                            context.add(channel, context.key_of(tones[static_cast<std::size_t>(pick)], part.octave),
                                        (step == 0 ? 66 : 54) + lift, at + step * 0.5, 0.9);
                        }
                    } else if (part.role == Role::Bells) {
                        if (bar % 2 == 0) {
                            context.add(channel, context.key_of(degrees.back(), part.octave), 60 + lift, at, meter);
                            context.add(channel, context.key_of(degrees[1], part.octave), 50 + lift,
                                        at + meter / 2, meter / 2);
                        }
                    } else {
                        for (int beat = 0; beat < piece.meter; ++beat) {
                            for (const int degree : {chord.degree, chord.degree + 4}) {
                                context.add(channel, context.key_of(degree, part.octave), (beat == 0 ? 72 : 58) + lift,
                                            at + beat, 0.4);
                            }
                        }
                    }
                }
                break;
            case Role::Drone:
                for (const int degree : {1, 5}) {
                    context.add(channel, context.key_of(degree, part.octave), 58 + lift, start, pass);
                }
                break;
            }
        }
        ++channel;
    }
    std::stable_sort(context.out.notes.begin(), context.out.notes.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
    return std::move(context.out);
}

}  // namespace vaskar::tonegen
