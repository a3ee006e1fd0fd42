// What the synthesizer plays: channels set up with their instruments, and
// notes in seconds. The arranger turns a piece's score into one.
#pragma once

#include <vector>

#include "score.h"

namespace vaskar::tonegen {

struct ChannelSetup {
    int channel = 0;
    int bank = 0;  // 128 for the percussion kits
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 70;  // send, 0..127
    int chorus = 0;   // send, 0..127
};

struct Note {
    int channel = 0;
    int key = 60;
    int velocity = 80;
    double start = 0;   // seconds
    double length = 1;  // seconds
};

struct Arrangement {
    std::vector<ChannelSetup> channels;
    std::vector<Note> notes;
    double seconds = 0;  // where the loop starts again; notes end by then
};

// Plays the piece's melody `passes` times over its chords, each part in
// its own way: the lead sings the tune, the counter a third below, the pad
// holds the chords, the bass walks the roots, the arp breaks the chords into
// eighths, the bells touch the chord's top, the pulse beats the chord and the
// drone holds tonic and fifth. Velocities grow a little with each pass and
// breathe with a deterministic wobble seeded by the file name.
Arrangement arrange(const MusicBook& book, const PieceScore& piece);

}  // namespace vaskar::tonegen
