// The links between ages, as the ages hand them to the engine: the code that
// links, the effect and the music that go with it, the builder of the age
// linked to, and the node the player arrives at.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene_tables.h"

namespace vaskar {

struct LinkRow {
    std::int16_t code = 0;
    std::int16_t effect = 0;                // played first, on the effects player
    std::optional<std::int16_t> music;      // the new age's music, if it has its own
    TableBuilder build = nullptr;
    std::int16_t arrival = 0;
};

using LinkTable = std::vector<LinkRow>;

}  // namespace vaskar
