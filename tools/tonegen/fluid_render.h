// Plays an arrangement through FluidSynth and a General MIDI SoundFont,
// with FluidSynth's own reverb and chorus, into stereo 44.1 kHz samples.
#pragma once

#include <filesystem>

#include "tools/tonegen/arrangement.h"
#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

struct Hall {
    double room = 0.6;   // reverb room size, 0..1
    double level = 0.5;  // reverb level, 0..1
};

// Renders the notes and `tailSeconds` more, so releases and reverb ring
// out. Everything is done in one thread with its own synthesizer, so the
// result depends on nothing but the input and the SoundFont.
Stereo RenderArrangement(const std::filesystem::path& soundfont, const Arrangement& arrangement, const Hall& hall,
                         double tailSeconds);

// Makes a loop of `loopFrames` from a rendering that runs past them: what
// rings on past the loop's end is added to its beginning, as it would be
// heard when the loop repeats.
Stereo FoldIntoLoop(const Stereo& rendered, std::size_t loopFrames);

}  // namespace vaskar::tonegen
