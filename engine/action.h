// Where an action code leads, worked out without carrying it out: the kind
// of move, its node, sequence, entry or journal, the sounds to play first,
// and the state (flags and small pictures) once it is done. The dispatcher
// carries it out; the world checker searches the whole game with it.
//
// A code an age gives a meaning of its own (an ActionRow) is looked up
// first; where it goes, or the code itself, then means what the links and
// the engine's own codes below say.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/age_rules.h"
#include "engine/game_state.h"

namespace vaskar {

// The codes every age shares.
enum class EngineCode : std::int16_t {
    FirstNode = 0,  // 0..799: present that node of the current age
    LastNode = 799,
    FirstSilentNode = 800,  // 800..899: present node code - 800 without its sound
    LastSilentNode = 899,
    FirstSpecial = 900,  // 900..935: links and the ages' own codes; one no age defines does nothing
    GameOver = 929,
    TheEnd = 931,
    Leave = 932,  // close the game window, back to the launcher
    LastSpecial = 935,
    FirstSequence = 950,  // 950..959: play sequence code - 950
    LastSequence = 959,
    FirstDialogue = 960,  // 960..979: open dialogue entry code - 960 (the small key goes)
    LastDialogue = 979,
    FirstJournal = 991,  // 991..996: open journal code - 990
    LastJournal = 996,
    // Any other code is taken as a node number.
};

constexpr std::int16_t Code(EngineCode code) { return static_cast<std::int16_t>(code); }

struct Action {
    enum class Kind { Nothing, Node, SilentNode, Sequence, Dialogue, Journal, Link, GameOver, TheEnd, Leave };
    Kind kind = Kind::Nothing;
    int index = 0;                     // the node, sequence, entry or journal
    std::vector<std::int16_t> sounds;  // played first, in order
    const LinkRow* link = nullptr;     // for Kind::Link, a row of the rules given
    GameState state;                   // the flags and small pictures afterwards
};

Action ResolveAction(std::int16_t code, const GameState& state, const AgeRules& rules);

// The code an answer leads to: its twin where the rules name one and its
// flag is on, else the answer's own.
std::int16_t AnswerCode(std::int16_t target, const GameState& state, const AgeRules& rules);

}  // namespace vaskar
