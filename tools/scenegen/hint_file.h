// The hint table the game reads (TEXT/HINTS): every labelled hotspot of
// every picture, a way with its direction or a thing with the rows of
// pixels its ID render gives it. The format is the game's (engine/hints.h).
#pragma once

#include <string>

#include "tools/scenegen/art_table.h"
#include "tools/scenegen/id_check.h"

namespace vaskar::scenegen {

// The lines of one picture's row; `ids` is its ID render, or null where
// its hotspots name no thing.
std::string HintLines(const SceneRow& row, const IdImage* ids);

}  // namespace vaskar::scenegen
