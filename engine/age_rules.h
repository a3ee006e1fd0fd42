// What the ages hand the engine besides their tables: the links between
// them, what each of their own codes does, the answers that lead elsewhere
// for a player in another state, and where the small map leads.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/game_state.h"
#include "engine/scene_tables.h"

namespace vaskar {

// A link to another age: the code that links, the effect and the music that
// go with it, the builder of the age linked to, and the node of arrival.
struct LinkRow {
    std::int16_t code = 0;
    std::int16_t effect = 0;            // played first, on the effects player
    std::optional<std::int16_t> music;  // the new age's music, if it has its own
    TableBuilder build = nullptr;
    std::int16_t arrival = 0;
};

using LinkTable = std::vector<LinkRow>;

// Where a code goes: another code, which the engine's own ranges or a link
// carry out (a node, a sequence, a journal, a link), and the sounds played
// first, in order.
struct ActionStep {
    std::int16_t to = 0;
    std::vector<std::int16_t> sounds;
};

// One code an age gives a meaning of its own. Its flag changes come first
// (set, clear, toggle); then, where `pick` names a flag, the flag's new
// value picks `go` (off) or `goWhenOn` (on); otherwise it is `go`. Rows
// are written as a chain:
//
//   Row(912).Toggle(Flag::GaelinSphereOpen).Pick(Flag::GaelinSphereOpen, 20, 21)
//   Row(933).Go(18, {kSoundKaastor})
struct ActionRow {
    std::int16_t code = 0;
    std::vector<Flag> set;
    std::vector<Flag> clear;
    std::vector<Flag> toggle;
    std::optional<Flag> pick;
    ActionStep go;
    ActionStep goWhenOn;

    ActionRow Set(Flag flag) const { return With(&ActionRow::set, flag); }
    ActionRow Clear(Flag flag) const { return With(&ActionRow::clear, flag); }
    ActionRow Toggle(Flag flag) const { return With(&ActionRow::toggle, flag); }
    ActionRow Go(std::int16_t to, std::vector<std::int16_t> sounds = {}) const {
        ActionRow row = *this;
        row.go = ActionStep{to, std::move(sounds)};
        return row;
    }
    ActionRow Pick(Flag flag, ActionStep whenOff, ActionStep whenOn) const {
        ActionRow row = *this;
        row.pick = flag;
        row.go = std::move(whenOff);
        row.goWhenOn = std::move(whenOn);
        return row;
    }
    ActionRow Pick(Flag flag, std::int16_t whenOff, std::int16_t whenOn) const {
        return Pick(flag, ActionStep{whenOff, {}}, ActionStep{whenOn, {}});
    }

private:
    ActionRow With(std::vector<Flag> ActionRow::*list, Flag flag) const {
        ActionRow row = *this;
        (row.*list).push_back(flag);
        return row;
    }
};

inline ActionRow Row(std::int16_t code) {
    ActionRow row;
    row.code = code;
    return row;
}

// An answer whose code becomes `twin` while `flag` is on: one answer of a
// conversation leads to one of two entries.
struct AnswerTwin {
    std::int16_t code = 0;
    Flag flag = Flag::HasKey;
    std::int16_t twin = 0;
};

struct AgeRules {
    LinkTable links;
    std::vector<ActionRow> actions;
    std::vector<AnswerTwin> answers;
    int mapNode = 0;  // the node a click on the small map presents
};

}  // namespace vaskar
