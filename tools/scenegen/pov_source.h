// The scene file POV-Ray renders for one picture: the camera, the
// picture's hotspots, the world's state and the ID colours declared first,
// then art/common.inc and the age's world.inc written in whole (POV-Ray
// may only read files in its own directory), then the row's own lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/scenegen/age_scenes.h"
#include "tools/scenegen/art_table.h"

namespace vaskar::scenegen {

enum class RenderMode { Final, Id };

struct SceneInput {
    const SceneRow* row = nullptr;
    int width = 0;
    int height = 0;
    std::vector<PixelRect> hotspots;  // by index; empty rectangles where none
};

// The things of a picture's ID render, in colour order (1-based): the
// objects its hotspots name, then what it moves.
std::vector<std::string> IdThings(const SceneRow& row);

// The whole scene text. `artDir` holds common.inc; an `#include "NAME"`
// of a file in the age's directory or in `artDir` is written in its place.
std::string PovSource(const SceneInput& input, RenderMode mode, const std::filesystem::path& artDir);

}  // namespace vaskar::scenegen
