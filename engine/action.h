// Where an action code leads, worked out without carrying it out: the kind
// of move, its node, sequence, entry or journal, and the flags once it is
// done. The dispatcher carries it out, with the sounds and small pictures
// that go with it; the world checker searches the whole game with it.
//
//   0..799        present that node of the current age
//   800..899      present node code - 800 without its sound
//   900..935      links and the special actions
//   950..959      play sequence code - 950 (934 plays sequence 0)
//   960..979      open dialogue entry code - 960
//   991..996      open journal code - 990
//   anything else is taken as a node number
#pragma once

#include <cstdint>

#include "engine/game_state.h"
#include "engine/links.h"
#include "engine/scene_tables.h"

namespace vaskar {

// The codes the engine itself gives a meaning beyond a move.
constexpr std::int16_t kLinkHome = 900;  // the link back to the starting age's library
constexpr std::int16_t kNaraDoor = 930;  // shut until the last journal is read

struct Action {
    enum class Kind { Nothing, Node, SilentNode, Sequence, Dialogue, Journal, Link, GameOver, TheEnd, Leave };
    Kind kind = Kind::Nothing;
    int index = 0;                  // the node, sequence, entry or journal
    const LinkRow* link = nullptr;  // for Kind::Link, a row of the table given
    GameState state;                // the flags afterwards
};

Action ResolveAction(std::int16_t code, const GameState& state, const LinkTable& links);

}  // namespace vaskar
