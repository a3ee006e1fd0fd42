// The art tables: for each age, the scenes of its world as cameras.
//
//     # comment
//     PICTURE  camera X Y Z  look X Y Z  angle DEG  [NAME=VALUE ...]
//         way I DIR [I DIR ...]  hotspots I (0-based, in the node row's order)
//                              lead somewhere: DIR is where, as the player
//                              sees it (left, right, forward, back, up, down)
//         object I THING       hotspot I is the world's thing THING
//         way to C DIR [C DIR ...]  the same by where a hotspot leads (its target
//         object to C THING    code), for a picture that nodes show with
//                              their hotspots in different orders
//         moves THING          what differs from this picture's pair
//         pair PICTURE         the same view with the moved things otherwise
//         pov TEXT             scene text added after the world
//
// A row begins at column 0; the lines under it are indented. NAME=VALUE
// pairs declare the world's state for this picture (a door open, a lamp
// lit) before the world is read. Every age keeps its world in
// art/<age>/world.inc and its rows in art/<age>/scenes.txt.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hints.h"

namespace vaskar::scenegen {

using Vector3 = std::array<double, 3>;

enum class HotspotRole { Way, Object };

struct HotspotLabel {
    int index = 0;  // the hotspot's index, or its target where byTarget
    bool byTarget = false;
    HotspotRole role = HotspotRole::Way;
    std::string thing;                               // for objects
    WayDirection direction = WayDirection::Forward;  // for ways
};

struct SceneRow {
    std::string picture;  // capitals, as the catalogue names it
    Vector3 camera{};
    Vector3 look{};
    double angle = 60;  // horizontal field of view in degrees
    std::vector<std::pair<std::string, std::string>> state;
    std::vector<HotspotLabel> labels;
    std::vector<std::string> moves;
    std::string pair;  // the other picture of a two-state view, if any
    std::vector<std::string> pov;

    std::string source;  // file:line of the row, for messages
    std::filesystem::path ageDir;

    // The label of hotspot `index`, which leads to `target`: by its index
    // first, else by its target.
    const HotspotLabel* Label(int index, int target) const;
};

// Parses one age's scenes held in memory; `source` names the file in
// errors. Throws tools::ParseError ("source:line: message").
std::vector<SceneRow> ParseSceneTable(std::string_view text, const std::string& source,
                                      const std::filesystem::path& ageDir);

// Reads art/<age>/scenes.txt for every age directory under `artDir`, in
// name order, and rejects a picture named twice.
std::vector<SceneRow> ReadArt(const std::filesystem::path& artDir);

}  // namespace vaskar::scenegen
