// Plays an arrangement through FluidSynth and a General MIDI SoundFont,
// with FluidSynth's own reverb and chorus, into stereo 44.1 kHz samples.
#pragma once

#include <filesystem>

#include "arrangement.h"
#include "stereo.h"

namespace vaskar::tonegen {

struct Hall {
    double room = 0.6;   // reverb room size, 0..1
    double level = 0.5;  // reverb level, 0..1
};

// Renders the notes and `tail_seconds` more, so releases and reverb ring
// out. Everything is done in one thread with its own synthesizer, so the
// result depends on nothing but the input and the SoundFont.
Stereo render_arrangement(const std::filesystem::path& soundfont, const Arrangement& arrangement,
                          const Hall& hall, double tail_seconds);

// Makes a loop of `loop_frames` from a rendering that runs past them: what
// rings on past the loop's end is added to its beginning, as it would be
// heard when the loop repeats.
Stereo fold_into_loop(const Stereo& rendered, std::size_t loop_frames);

}  // namespace vaskar::tonegen
