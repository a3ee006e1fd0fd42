// Short, quiet musical loops: a few soft notes over a low note or two, a
// different key, scale, pace and tune for every piece.
#pragma once

#include <string_view>

#include "synth.h"

namespace vaskar::tonegen {

enum class Scale { MajorPentatonic, MinorPentatonic };
enum class Timbre { Bell, Pluck, Flute };

struct MusicPiece {
    double tonic_hz;          // the low note; the tune sits two octaves above
    Scale scale;
    Timbre timbre;
    double step_seconds;      // length of one character of the tune
    std::string_view melody;  // '0'..'9' scale degrees (5..9 the octave up), '.' rest or hold
    std::string_view bass;    // the same notation, an octave below the tonic's double
};

// Length of the loop: one step per character of the melody.
double loop_seconds(const MusicPiece& piece);

// Renders the loop. It starts and ends at silence, so it repeats without a
// click; the loudest sample is about -12 dBFS.
Samples render_music(const MusicPiece& piece);

}  // namespace vaskar::tonegen
