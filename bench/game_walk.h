// What the benchmarks walk: every node of every age, and the real program presenting them in the SDL backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/world.h"

namespace vaskar {

class Program;
class ResourceStore;
class SdlSystem;

struct NodeVisit {
    std::int16_t age = 0;
    int node = 0;
    std::string picture;
};

// Every node of every age whose picture is in the store, age by age, in
// table order.
std::vector<NodeVisit> EveryNode(const World& world, const ResourceStore& store);

// Hides the launcher and shows the game window, ready for presenting.
void OpenGameWindow(Program& program);

// Presents each visit end to end (lookup, decode, upload, hotspots, one
// present), switching the game's tables when the age changes.
void PresentAll(Program& program, SdlSystem& system, const World& world, const std::vector<NodeVisit>& visits);

}  // namespace vaskar
