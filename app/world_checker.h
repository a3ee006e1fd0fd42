// The world checker: walks every age's tables and reports what a player
// could trip over (a target that names nothing, a missing picture, a hotspot
// outside the window, a node no click reaches), then searches every game
// state reachable from a new game for the shortest way to each ending.
#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/puzzle_table.h"
#include "app/world.h"

namespace vaskar {

struct PathStep {
    GameSnapshot from;
    WorldStep step;
};
using WorldPath = std::vector<PathStep>;

// The endings a new game must be able to reach, and the grand tours: every
// journal read on the way to the end picture (the key found) or to game
// over in the conversation (without the key).
enum class Goal { TheEnd, GameOverInConversation, GameOverByBook, GrandTour, GrandTourWithoutKey };

// A clue of a puzzle seen before the puzzle is solved: the fewest clicks
// from a new game to a place that shows it, on a way that never passes the
// puzzle's solved state.
struct ClueProof {
    std::string puzzle;
    std::string clue;  // the place, as the table names it
    std::size_t clicks = 0;
};

struct WorldReport {
    std::vector<std::string> findings;
    std::size_t reachableStates = 0;
    std::map<Goal, WorldPath> shortest;  // a goal no path reaches is absent
    std::vector<ClueProof> clues;        // one per puzzle whose clue comes first
};

// What the tables do on purpose that would otherwise be findings: nodes no
// click leads to (age code, node) and hotspots that reach beyond the window
// (age code, node, hotspot).
struct WorldExceptions {
    std::set<std::pair<int, int>> unreachableNodes;
    std::set<std::tuple<int, int, int>> hotspotsBeyondTheWindow;
};

// With a puzzle table, also proves for each puzzle that one of its clues
// can be seen before it is solved; the table's errors are findings.
WorldReport CheckWorld(const World& world, const WorldExceptions& exceptions = {}, const PuzzleTable& puzzles = {});

// The game's own exceptions.
WorldExceptions GameExceptions();

const char* GoalName(Goal goal);
// "gaelin node 3: hotspot 1 (code 908)" / "elanif entry 4: answer 0 (code 966)".
std::string Describe(const World& world, const PathStep& step);
void PrintReport(const World& world, const WorldReport& report, std::ostream& out);

}  // namespace vaskar
