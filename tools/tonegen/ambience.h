// The sound of a place, laid under its music as a bed: the sea, gulls, wind,
// a sea cave, drips, air, a night and a jungle. Each is a loop of exactly
// the asked length: what rings on past the end comes back at the start, and
// the steady washes cross-fade into their own beginning, so the bed has no
// seam of its own.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/tonegen/score.h"
#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

// Synthesized in tonegen, some with the SoundFont's sound effects (the
// seashore, the bird tweet). `seed` makes the random scatter of calls and
// drips the same from build to build.
Stereo RenderAmbience(AmbienceKind kind, double seconds, const std::filesystem::path& soundfont, std::uint64_t seed);

// Lays the overhang of `longer` (everything past `frames`) over its
// beginning with an equal-power cross-fade: for steady noise, whose halves
// are unrelated, the level holds across the join.
Stereo CrossfadeIntoLoop(const Stereo& longer, std::size_t frames);

}  // namespace vaskar::tonegen
