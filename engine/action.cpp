/*
 * Turns an action code into an Action without carrying anything out. ResolveAction first applies
 * the age's own row, if there is one, to a copy of the state, then hands the resulting code to
 * Carry, which matches it against the links and the engine's ranges. A row's target is not looked
 * up among the rows again, so rows cannot chain or loop. AnswerCode is a separate step that swaps
 * an answer's code according to the flags.
 */
#include "engine/action.h"

#include <algorithm>

namespace vaskar {

namespace {

bool Within(int code, EngineCode first, EngineCode last) { return code >= Code(first) && code <= Code(last); }

// What a code means to the engine and the links alone, after any age row.
Action Carry(std::int16_t code, const GameState& before, Action action, const AgeRules& rules) {
    using Kind = Action::Kind;
    auto move = [&action](Kind kind, int index) {
        action.kind = kind;
        action.index = index;
        return action;
    };
    const auto link =
        std::find_if(rules.links.begin(), rules.links.end(), [code](const LinkRow& l) { return l.code == code; });
    // Links are tried before the special range, so a link whose code lies in 900..935 is not
    // swallowed by it. Its effect and music go after any sounds the row put in the list.
    if (link != rules.links.end()) {
        action.sounds.push_back(link->effect);
        if (link->music) action.sounds.push_back(*link->music);
        // Points into rules.links, so the rules must outlive the action and the list must not
        // change meanwhile.
        action.link = &*link;
        return move(Kind::Link, link->arrival);
    }
    if (Within(code, EngineCode::FirstSilentNode, EngineCode::LastSilentNode)) {
        return move(Kind::SilentNode, code - Code(EngineCode::FirstSilentNode));
    }
    // These three codes lie inside 900..935 and must be tested before that range, or they would do
    // nothing.
    if (code == Code(EngineCode::GameOver)) return move(Kind::GameOver, 0);
    if (code == Code(EngineCode::TheEnd)) return move(Kind::TheEnd, 0);
    if (code == Code(EngineCode::Leave)) return move(Kind::Leave, 0);
    // A link or an age's code that is not part of the game does nothing.
    if (Within(code, EngineCode::FirstSpecial, EngineCode::LastSpecial))
        return Action{Kind::Nothing, 0, {}, nullptr, before};
    if (Within(code, EngineCode::FirstSequence, EngineCode::LastSequence)) {
        return move(Kind::Sequence, code - Code(EngineCode::FirstSequence));
    }
    if (Within(code, EngineCode::FirstDialogue, EngineCode::LastDialogue)) {
        action.state.Clear(Flag::KeyShown);
        return move(Kind::Dialogue, code - Code(EngineCode::FirstDialogue));
    }
    if (Within(code, EngineCode::FirstJournal, EngineCode::LastJournal)) {
        // Journals count from 1: code 991 gives 991 - 990 = 1, and 996 gives 6. The other ranges
        // count from 0, so 953 is sequence 3.
        return move(Kind::Journal, code - (Code(EngineCode::FirstJournal) - 1));
    }
    return move(Kind::Node, code);
}

}  // namespace

Action ResolveAction(std::int16_t code, const GameState& state, const AgeRules& rules) {
    Action action;
    action.state = state;
    const auto row =
        std::find_if(rules.actions.begin(), rules.actions.end(), [code](const ActionRow& r) { return r.code == code; });
    if (row == rules.actions.end()) return Carry(code, state, action, rules);

    GameState& after = action.state;
    for (Flag flag : row->set) after.Set(flag);
    for (Flag flag : row->clear) after.Clear(flag);
    for (Flag flag : row->toggle) after.Toggle(flag);
    // The flag is read after the changes above: a row that toggles a flag and picks on it takes
    // goWhenOn when the flag was off before.
    const ActionStep& step = row->pick && after[*row->pick] ? row->goWhenOn : row->go;
    action.sounds = step.sounds;
    return Carry(step.to, state, action, rules);
}

std::int16_t AnswerCode(std::int16_t target, const GameState& state, const AgeRules& rules) {
    for (const AnswerTwin& twin : rules.answers) {
        // A row whose flag is off does not end the search, so one code may have several twins; the
        // first with its flag on wins.
        if (twin.code == target && state[twin.flag]) return twin.twin;
    }
    return target;
}

}  // namespace vaskar
