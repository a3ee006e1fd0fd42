#include "tools/tonegen/arrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tools/common/random.h"
#include "tools/tonegen/sound_file.h"
#include "tools/tonegen/stereo.h"
#include "tools/tonegen/synth.h"

namespace vaskar::tonegen {

namespace {

// A chord held over whole bars: consecutive bars with the same chord are one.
struct HeldChord {
    Chord chord;
    double beat = 0;  // from the loop's start
    double beats = 0;
};

struct Context {
    const PieceScore& piece;
    double beatSeconds;
    tools::Random random;
    Arrangement out;

    // MIDI key of a scale degree (1-based, may run past 7 or below 1).
    int KeyOf(int degree, int octave, int accidental = 0) const {
        const int index = degree - 1;
        const int wrapped = ((index % 7) + 7) % 7;
        const int octaves = (index - wrapped) / 7;
        return 12 * (octave + 1 + octaves) + piece.tonic + piece.mode[static_cast<std::size_t>(wrapped)] + accidental;
    }

    // A player's hand: the note lands up to `spread` seconds off the beat
    // (never before the loop's start) and a little louder or softer, and
    // phrases of four bars rise and fall.
    void add(int channel, int key, int velocity, double startBeat, double beats, double spread = 0.012) {
        const double barBeats = piece.meter;
        const double phrase = std::fmod(startBeat, 4 * barBeats) / (4 * barBeats);
        const double shaped = velocity * (0.92 + 0.12 * std::sin(std::numbers::pi * phrase)) + random.noise() * 7;
        const double start = std::max(0.0, startBeat * beatSeconds + random.noise() * spread);
        // Every note ends by the loop's end; its release rings over the seam.
        const double length = std::min(beats * beatSeconds, out.seconds - start);
        if (length > 0.01) {
            out.notes.push_back({channel, std::clamp(key, 21, 108),
                                 std::clamp(static_cast<int>(std::lround(shaped)), 1, 127), start, length});
        }
    }
};

// The degrees of a chord's tones, from its root up.
std::vector<int> ChordDegrees(const Chord& chord) {
    std::vector<int> degrees = {chord.degree, chord.degree + 2, chord.degree + 4};
    if (chord.seventh) {
        degrees.push_back(chord.degree + 6);
    }
    return degrees;
}

// The section's tune as motifs and rests, "melody" opened up.
std::vector<SectionNote> TuneOf(const PieceScore& piece, const Section& section) {
    std::vector<SectionNote> tune;
    for (const auto& note : section.tune) {
        if (note.motif == "melody") {
            for (const auto& name : piece.melody) {
                tune.push_back({name, 0});
            }
        } else {
            tune.push_back(note);
        }
    }
    return tune;
}

struct SectionSpan {
    const Section* section;
    int pass;  // 1-based
    double beat;
    double beats;
};

std::vector<SectionSpan> SectionSpans(const MusicBook& book, const PieceScore& piece) {
    std::vector<SectionSpan> spans;
    double beat = 0;
    for (std::size_t i = 0; i < piece.sections.size(); ++i) {
        const double beats = SectionBeats(book, piece, piece.sections[i]);
        spans.push_back({&piece.sections[i], static_cast<int>(i) + 1, beat, beats});
        beat += beats;
    }
    return spans;
}

std::vector<HeldChord> HarmonyOf(const PieceScore& piece, const SectionSpan& span) {
    const auto& chords = span.section->chords.empty() ? piece.chords : span.section->chords;
    std::vector<HeldChord> held;
    const int bars = static_cast<int>(span.beats) / piece.meter;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar) % chords.size()];
        const double at = span.beat + bar * piece.meter;
        if (!held.empty() && held.back().chord.degree == chord.degree && held.back().chord.seventh == chord.seventh) {
            held.back().beats += piece.meter;
        } else {
            held.push_back({chord, at, static_cast<double>(piece.meter)});
        }
    }
    return held;
}

// The voicing of a chord nearest the last one: every inversion, up to two
// octaves either way, is tried, and the one whose voices move least (and
// stay near the part's own register) wins. Past half an octave from the
// register the voices are pulled back hard: a chain of small steps would
// otherwise climb out of it over a long piece.
std::vector<int> LeadVoices(const std::vector<int>& keys, const std::vector<int>& previous, int centre) {
    std::vector<int> best;
    double bestCost = 1e9;
    for (std::size_t inversion = 0; inversion < keys.size(); ++inversion) {
        for (int shift = -24; shift <= 24; shift += 12) {
            std::vector<int> voices;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                int key = keys[(inversion + i) % keys.size()] + shift;
                while (!voices.empty() && key <= voices.back()) {
                    key += 12;
                }
                voices.push_back(key);
            }
            double cost = 0;
            double mean = 0;
            for (std::size_t i = 0; i < voices.size(); ++i) {
                mean += voices[i];
                if (!previous.empty()) {
                    cost += std::abs(voices[i] - previous[std::min(i, previous.size() - 1)]);
                }
            }
            mean /= static_cast<double>(voices.size());
            cost += 0.6 * std::abs(mean - centre) + 6 * std::max(0.0, std::abs(mean - centre) - 6);
            if (cost < bestCost) {
                bestCost = cost;
                best = voices;
            }
        }
    }
    return best;
}

bool IsHeldInstrument(const Part& part) {
    return part.role == Role::Pad || part.role == Role::Drone || (part.program >= 40 && part.program <= 55) ||
           (part.program >= 88 && part.program <= 95);
}

// Expression and modulation for a held part: two slow swells each, in
// whole cycles of the loop; `phase` 1 or -1 sets neighbouring parts against
// each other.
void AddSwells(Context& context, int channel, double phase) {
    const double loop = context.out.seconds;
    const double bar = context.piece.meter * context.beatSeconds;
    auto cycles = [&](double bars) { return std::max(1.0, std::round(loop / (bars * bar))); };
    const double slow = cycles(8), faster = cycles(3), vibrato = cycles(6);
    for (double t = 0; t < loop; t += 0.25) {
        const double x = t / loop;
        // Cosines: even about the loop's start, so the seam mirrors itself.
        const double swell = 0.6 * std::cos(kTwoPi * slow * x) * phase + 0.4 * std::cos(kTwoPi * faster * x);
        const int expression = static_cast<int>(std::lround(127 * (0.76 + 0.24 * swell)));
        const int modulation = static_cast<int>(std::lround(22 + 20 * std::cos(kTwoPi * vibrato * x) * phase));
        context.out.controls.push_back({channel, 11, std::clamp(expression, 0, 127), t});
        context.out.controls.push_back({channel, 1, std::clamp(modulation, 0, 127), t});
    }
}

int ReleaseFor(Role role) {
    switch (role) {
    case Role::Pad:
    case Role::Drone:
        return 1500;
    case Role::Lead:
    case Role::Counter:
        return 700;
    case Role::Bass:
    case Role::Bells:
        return 500;
    case Role::Arp:
    case Role::Pulse:
        return 200;
    }
    return 0;
}

void PlayTune(Context& context, const MusicBook& book, const Part& part, int channel, const SectionSpan& span) {
    const int down = part.role == Role::Counter ? -2 : 0;  // a diatonic third below
    const int velocity = part.role == Role::Lead ? 84 : 62;
    const int meter = context.piece.meter;
    double beat = span.beat;
    for (const auto& token : TuneOf(context.piece, *span.section)) {
        if (token.motif.empty()) {
            beat += token.restBars * meter;
            continue;
        }
        for (const auto& note : book.motifs.find(token.motif)->second.notes) {
            if (note.degree != 0) {
                const bool downbeat = std::fmod(beat, meter) == 0;
                context.add(channel, context.KeyOf(note.degree + down, part.octave + note.octave, note.accidental),
                            velocity + (downbeat ? 6 : 0), beat, note.beats);
            }
            beat += note.beats;
        }
    }
}

// The pad's voicing of a chord, led from the one before.
std::vector<int> VoiceChord(const Context& context, const Part& part, const Chord& chord,
                            const std::vector<int>& previous) {
    std::vector<int> keys;
    for (const int degree : ChordDegrees(chord)) {
        keys.push_back(context.KeyOf(degree, part.octave));
    }
    return LeadVoices(keys, previous, context.KeyOf(3, part.octave));
}

// The voicing the pad ends the loop with, which its first chord is led
// from as the loop comes round: the chain is walked twice round, so where
// it was begun no longer matters.
std::vector<int> ClosingVoicing(const Context& context, const Part& part, const std::vector<SectionSpan>& spans) {
    std::vector<int> voices;
    for (int round = 0; round < 2; ++round) {
        for (const auto& span : spans) {
            if (part.PlaysIn(span.pass)) {
                for (const auto& held : HarmonyOf(context.piece, span)) {
                    voices = VoiceChord(context, part, held.chord, voices);
                }
            }
        }
    }
    return voices;
}

void PlayBars(Context& context, const Part& part, int channel, const SectionSpan& span, std::vector<int>& voices) {
    const PieceScore& piece = context.piece;
    const int meter = piece.meter;
    for (const auto& held : HarmonyOf(piece, span)) {
        const auto degrees = ChordDegrees(held.chord);
        if (part.role == Role::Pad) {
            voices = VoiceChord(context, part, held.chord, voices);
            // Held a little past the next chord's start, so the voices overlap.
            for (const int key : voices) {
                context.add(channel, key, 70, held.beat, held.beats + 0.3, 0.03);
            }
        } else if (part.role == Role::Bass) {
            const int root = context.KeyOf(held.chord.degree, part.octave);
            if (meter % 2 == 0 && piece.tempo >= 90) {
                for (double bar = 0; bar < held.beats; bar += meter) {
                    context.add(channel, root, 78, held.beat + bar, meter / 2.0 * 0.9);
                    context.add(channel, context.KeyOf(held.chord.degree + 4, part.octave - 1), 70,
                                held.beat + bar + meter / 2.0, meter / 2.0 * 0.9);
                }
            } else {
                context.add(channel, root, 76, held.beat, held.beats);
            }
        } else {
            for (double bar = 0; bar < held.beats; bar += meter) {
                const double at = held.beat + bar;
                const int index = static_cast<int>(std::lround(at / meter));
                if (part.role == Role::Arp) {
                    std::vector<int> tones = degrees;
                    tones.push_back(held.chord.degree + 7);
                    const int steps = meter * 2;
                    const int turn = 2 * static_cast<int>(tones.size()) - 2;
                    for (int step = 0; step < steps; ++step) {
                        const int rise = step % turn;
                        const int pick = rise < static_cast<int>(tones.size()) ? rise : turn - rise;
                        context.add(channel, context.KeyOf(tones[static_cast<std::size_t>(pick)], part.octave),
                                    step == 0 ? 66 : 54, at + step * 0.5, 0.9);
                    }
                } else if (part.role == Role::Bells) {
                    if (index % 2 == 0) {
                        context.add(channel, context.KeyOf(degrees.back(), part.octave), 60, at, meter);
                        context.add(channel, context.KeyOf(degrees[1], part.octave), 50, at + meter / 2.0, meter / 2.0);
                    }
                } else {
                    for (int beat = 0; beat < meter; ++beat) {
                        for (const int degree : {held.chord.degree, held.chord.degree + 4}) {
                            context.add(channel, context.KeyOf(degree, part.octave), beat == 0 ? 72 : 58, at + beat,
                                        0.4, 0.008);
                        }
                    }
                }
            }
        }
    }
}

// Tonic and fifth low, the mode's own third a tenth above: the third keeps
// the mode's colour over the overtones of the low notes. Bowed afresh every
// eight bars, each stroke reaching a beat into the next.
void PlayDrone(Context& context, const Part& part, int channel, double beat, double beats) {
    const double stroke = 8.0 * context.piece.meter;
    for (double at = beat; at < beat + beats - 0.5; at += stroke) {
        const double length = std::min(stroke, beat + beats - at) + 1;
        context.add(channel, context.KeyOf(1, part.octave), 68, at, length, 0);
        context.add(channel, context.KeyOf(5, part.octave), 58, at, length, 0);
        context.add(channel, context.KeyOf(3, part.octave + 1), 62, at, length, 0);
    }
}

}  // namespace

double LoopSeconds(const MusicBook& book, const PieceScore& piece) {
    const double block = static_cast<double>(kLoopBlockFrames) / kStereoRate;
    return std::max(1.0, std::round(PieceSeconds(book, piece) / block)) * block;
}

Arrangement Arrange(const MusicBook& book, const PieceScore& piece) {
    const double seconds = LoopSeconds(book, piece);
    Context context{piece,
                    60.0 / piece.tempo * seconds / PieceSeconds(book, piece),
                    tools::Random(tools::HashText(piece.fileName)),
                    {}};
    context.out.seconds = seconds;
    context.out.barSeconds = piece.meter * context.beatSeconds;
    const auto spans = SectionSpans(book, piece);
    for (const auto& span : spans) {
        for (const auto& held : HarmonyOf(piece, span)) {
            context.out.chordSeconds.push_back(held.beats * context.beatSeconds);
        }
    }

    int channel = 0;
    static constexpr int pans[] = {64, 40, 88, 52, 76, 30, 98, 64};
    for (std::size_t index = 0; index < piece.parts.size(); ++index) {
        const Part& part = piece.parts[index];
        if (channel == 9) {
            ++channel;  // the percussion channel
        }
        const bool sustained = part.role == Role::Pad || part.role == Role::Drone;
        context.out.channels.push_back({channel, 0, part.program, part.volume, pans[index % 8], sustained ? 100 : 70,
                                        sustained ? 70 : 25, ReleaseFor(part.role), part.role == Role::Lead});
        if (IsHeldInstrument(part)) {
            AddSwells(context, channel, index % 2 == 0 ? 1.0 : -1.0);
        }
        std::vector<int> voices = part.role == Role::Pad ? ClosingVoicing(context, part, spans) : std::vector<int>{};
        double droneFrom = -1;  // the start of the run of sections the drone holds through
        for (const auto& span : spans) {
            const bool plays = part.PlaysIn(span.pass);
            if (part.role == Role::Drone) {
                if (plays && droneFrom < 0) {
                    droneFrom = span.beat;
                }
                if (!plays && droneFrom >= 0) {
                    PlayDrone(context, part, channel, droneFrom, span.beat - droneFrom);
                    droneFrom = -1;
                }
                continue;
            }
            if (!plays) {
                continue;
            }
            if (part.role == Role::Lead || part.role == Role::Counter) {
                PlayTune(context, book, part, channel, span);
            } else {
                PlayBars(context, part, channel, span, voices);
            }
        }
        if (droneFrom >= 0) {
            PlayDrone(context, part, channel, droneFrom, spans.back().beat + spans.back().beats - droneFrom);
        }
        ++channel;
    }
    // A key struck again on its channel while it still sounds would be cut
    // off by the earlier note's end: each note ends just before the next
    // stroke of its key.
    auto& notes = context.out.notes;
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
        return a.channel != b.channel ? a.channel < b.channel : a.key != b.key ? a.key < b.key : a.start < b.start;
    });
    for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
        if (notes[i].channel == notes[i + 1].channel && notes[i].key == notes[i + 1].key) {
            notes[i].length = std::min(notes[i].length, notes[i + 1].start - notes[i].start - 0.005);
        }
    }
    std::erase_if(notes, [](const Note& note) { return note.length <= 0.01; });
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
    std::stable_sort(context.out.controls.begin(), context.out.controls.end(),
                     [](const ControlChange& a, const ControlChange& b) { return a.at < b.at; });
    return std::move(context.out);
}

}  // namespace vaskar::tonegen
