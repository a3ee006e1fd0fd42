// What the synthesizer plays: channels set up with their instruments, notes
// and controller moves in seconds. The arranger turns a piece's score into
// one.
#pragma once

#include <vector>

#include "tools/tonegen/score.h"

namespace vaskar::tonegen {

struct ChannelSetup {
    int channel = 0;
    int bank = 0;  // 128 for the percussion kits
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 70;       // send, 0..127
    int chorus = 0;        // send, 0..127
    int releaseCents = 0;  // added to every note's release time, in timecents
    bool sings = false;    // carries the tune (the lead)
};

struct Note {
    int channel = 0;
    int key = 60;
    int velocity = 80;
    double start = 0;   // seconds
    double length = 1;  // seconds
};

// A MIDI controller set on a channel at a time: expression (11) and
// modulation (1) swell the held parts.
struct ControlChange {
    int channel = 0;
    int controller = 11;
    int value = 127;
    double at = 0;  // seconds
};

struct Arrangement {
    std::vector<ChannelSetup> channels;
    std::vector<Note> notes;
    std::vector<ControlChange> controls;
    double seconds = 0;                // where the loop starts again; notes end by then
    double barSeconds = 0;             // 0 for sounds without bars
    std::vector<double> chordSeconds;  // how long each chord of the harmony is held, in order
};

// Plays the piece's sections over their chords, each part in its own way:
// the lead sings the section's tune and rests where it rests, the counter a
// third below, the pad holds each chord for as long as it lasts and moves to
// the next by the nearest voices, the bass holds the roots (or walks root and
// fifth in a quick even meter), the arp breaks the chords into eighths, the
// bells touch the chord's top, the pulse beats the chord and the drone holds
// tonic, fifth and the mode's third under whole runs of sections. Timing and
// velocity are humanised by a random source seeded by the file name; the
// held parts swell with expression and modulation in cycles that fit the
// loop a whole number of times, so the seam falls on the same swell.
Arrangement Arrange(const MusicBook& book, const PieceScore& piece);

}  // namespace vaskar::tonegen
