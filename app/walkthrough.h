// A walkthrough: a way through the game, as found by the world checker,
// written as a script for the headless player. It starts a game from the
// launcher, clicks a point of each hotspot that no later hotspot covers,
// waits out the sequences, reads every page of each journal it opens, and
// after the ending walks through the credits back to the launcher.
#pragma once

#include <string>

#include "app/world_checker.h"

namespace vaskar {

std::string WalkthroughScript(const World& world, const WorldPath& path, const std::string& title);

}  // namespace vaskar
