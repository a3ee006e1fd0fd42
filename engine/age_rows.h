// How an age builder writes its table: one row per node, in index order.
//
//   {"start2a", {{2, 2760, 15, 1875, 2580}, {3, 0, 2040, 2340, 2115}}},
//
// gives the node the picture agePrefix + "start2a" and two hotspots
// (target, left, top, width, height). A row with `fullName` set names the
// picture in full, without the prefix.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene_tables.h"

namespace vaskar {

struct HotspotRow {
    std::int16_t target = 0;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

struct NodeRow {
    std::string picture;  // short name, added to the age prefix
    std::vector<HotspotRow> hotspots;
    std::int16_t sound = 0;
    bool fullName = false;
};

// Sets the prefix, re-dimensions the node table to the rows given (fresh,
// zeroed records) and fills them. The sequence and dialogue tables are left
// as they are.
void FillNodeTable(DataModule& data, const std::string& prefix, const std::vector<NodeRow>& rows);

}  // namespace vaskar
