#include "engine/action.h"

#include <algorithm>
#include <array>

namespace vaskar {

namespace {

// The codes where a flag picks one of two nodes; a toggle flips the flag
// before the choice, so the node shown follows its new value.
struct FlagChoice {
    std::int16_t code;
    Flag flag;
    bool toggles;
    std::int16_t whenOff, whenOn;
};

constexpr std::array<FlagChoice, 18> kFlagChoices{{
    {908, Flag::GaelinSwitch, false, 2, 3},
    {909, Flag::GaelinSwitch, false, 9, 10},
    {910, Flag::GaelinSwitch, false, 11, 12},
    {911, Flag::GaelinSwitch, false, 20, 21},
    {912, Flag::GaelinSwitch, true, 20, 21},
    {913, Flag::CissarSwitch, false, 7, 8},
    {914, Flag::CissarSwitch, false, 11, 12},
    {915, Flag::CissarSwitch, true, 11, 12},
    {916, Flag::TaigaSwitch, false, 19, 20},
    {917, Flag::TaigaSwitch, true, 19, 20},
    {918, Flag::AlevSwitch, false, 4, 5},
    {919, Flag::AlevSwitch, false, 12, 13},
    {920, Flag::AlevSwitch, true, 15, 15},
    {921, Flag::AlevSwitch, false, 19, 20},
    {922, Flag::AlevSwitch, false, 14, 15},
    {923, Flag::HasKey, false, 22, 36},
    {924, Flag::HasKey, false, 18, 37},
    {926, Flag::HasKey, false, 16, 35},
}};


bool Within(int code, int first, int last) { return code >= first && code <= last; }

Action Move(Action::Kind kind, int index, const GameState& state) { return Action{kind, index, nullptr, state}; }

}  // namespace

Action ResolveAction(std::int16_t code, const GameState& state, const LinkTable& links) {
    using Kind = Action::Kind;
    if (Within(code, 800, 899)) return Move(Kind::SilentNode, code - 800, state);

    const auto choice = std::find_if(kFlagChoices.begin(), kFlagChoices.end(),
                                     [code](const FlagChoice& c) { return c.code == code; });
    if (choice != kFlagChoices.end()) {
        GameState after = state;
        if (choice->toggles) after.Toggle(choice->flag);
        return Move(Kind::Node, after[choice->flag] == 0 ? choice->whenOff : choice->whenOn, after);
    }
    // The nara door stays shut, showing its stone, until the last journal is read.
    if (code == kNaraDoor && state.finalJournalRead == 0) return Move(Kind::Node, 32, state);

    const auto link = std::find_if(links.begin(), links.end(), [code](const LinkRow& l) { return l.code == code; });
    if (link != links.end()) {
        Action action = Move(Kind::Link, link->arrival, state);
        action.link = &*link;
        if (code == kLinkHome) action.state.cissarSwitch = 0;  // the Cissar lift resets
        return action;
    }
    // Links whose ages are not part of the game do nothing.
    if (Within(code, 900, 906) || code == 928 || code == kNaraDoor) return Move(Kind::Nothing, 0, state);
    if (Within(code, 950, 959)) return Move(Kind::Sequence, code - 950, state);
    if (Within(code, 960, 979)) return Move(Kind::Dialogue, code - 960, state);
    if (Within(code, 991, 996)) {
        GameState after = state;
        if (code == 996) after.finalJournalRead = kTrue;
        return Move(Kind::Journal, code - 990, after);
    }
    switch (code) {
        case 907: return Move(Kind::Node, 1, state);  // the map
        case 925: {
            GameState after = state;
            after.hasKey = kTrue;
            return Move(Kind::Node, 38, after);
        }
        case 927: return Move(Kind::Node, 39, state);  // the book that is no way home
        case 929: return Move(Kind::GameOver, 0, state);
        case 931: return Move(Kind::TheEnd, 0, state);
        case 932: return Move(Kind::Leave, 0, state);
        case 933: return Move(Kind::Node, 18, state);
        case 934: return Move(Kind::Sequence, 0, state);
        case 935: return Move(Kind::Node, 1, state);
        default: return Move(Kind::Node, code, state);
    }
}

}  // namespace vaskar
