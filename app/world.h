// The whole game as a graph, for the world checker and the walkthroughs:
// every age's tables built once, and from any game state the clicks a
// player can make and where each leads, worked out with the same rules the
// dispatcher follows, without rendering anything.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/scene_tables.h"

namespace vaskar {

class ResourceStore;

// The ages a world is made of: their rules (each link's code names the age
// it builds), the code whose age a new game starts in, and the credits.
struct WorldSource {
    AgeRules rules;
    std::int16_t startAge = 900;
    int startNode = 0;
    TableBuilder credits;
};

// Where a player stands: an age (by the link code that builds it), a node
// or a dialogue entry of it, the flags (the small map among them) and the
// journals read (bit j - 1).
struct GameSnapshot {
    std::int16_t age = 0;
    bool inDialogue = false;
    std::int16_t place = 0;
    GameState flags;
    std::uint8_t journalsRead = 0;

    std::uint64_t Key() const;
};

enum class Ending { None, TheEnd, GameOverInConversation, GameOverByBook, Leave };

// One click and what it leads to.
struct WorldStep {
    bool answer = false;    // an answer button, else a hotspot
    bool map = false;       // the small map picture under the scene
    int index = 0;          // which hotspot or answer
    std::int16_t code = 0;  // the code it gives (after the key rule, for answers)
    Action action;
    GameSnapshot to;  // where it leads, unless it ends the game
    Ending ending = Ending::None;
};

class World {
public:
    // The code the credits pages go by: no link builds them.
    static constexpr std::int16_t kCreditsAge = -1;

    World(WorldSource source, const ResourceStore& store);

    const WorldSource& source() const { return source_; }
    // The tables of an age (or of the credits); nullptr for a code that
    // builds none.
    const SceneTables* Tables(std::int16_t age) const;
    const SceneTables& CreditsTables() const { return credits_; }
    // The codes of the ages the links build, the credits not among them.
    std::vector<std::int16_t> Ages() const;
    GameSnapshot Start() const;

    // Every click a player can make at `at`, and where it leads. Clicks
    // that lead nowhere (a code naming nothing of the age) are left out.
    std::vector<WorldStep> Steps(const GameSnapshot& at) const;
    // What a code does from `at` (a hotspot or answer giving it).
    WorldStep Follow(const GameSnapshot& at, std::int16_t code, bool fromDialogue) const;

    // Pages of journal j, 0 when the string table has none.
    int JournalPages(int journal) const;
    // A picture's size in pixels, decoded once; nullopt when it is missing
    // or cannot be decoded.
    std::optional<std::pair<int, int>> PictureSize(const std::string& name, const char* type = "CUSTOM") const;

private:
    WorldSource source_;
    const ResourceStore& store_;
    std::map<std::int16_t, SceneTables> ages_;
    SceneTables credits_;
    mutable std::map<std::string, std::optional<std::pair<int, int>>> sizes_;
};

}  // namespace vaskar
