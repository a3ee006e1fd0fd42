// Where a code leads, worked out by ResolveAction: every row the ages hand
// the engine, read from the ages themselves, under every state of the
// flags; and the engine's own codes, which mean the same in every age.
#include <gtest/gtest.h>

#include <algorithm>

#include "ages/builders.h"
#include "engine/action.h"
#include "media/resource_store.h"

namespace vaskar {
namespace {

// A state before: flag i of kFlags on where bit i of `bits` is set.
GameState FlagsOf(unsigned bits) {
    GameState state;
    for (std::size_t i = 0; i < kFlags.size(); ++i) state.Set(kFlags[i].flag, (bits >> i) & 1u);
    return state;
}

// The code of the link an action follows, -1 for none.
int LinkCode(const Action& action) { return action.link ? action.link->code : -1; }

struct ActionTest : ::testing::Test {
    ResourceStore store{ResourceStore::EmbeddedArchive()};
    const AgeRules rules = GameRules(store);
    // The links alone, without the ages' rows.
    const AgeRules linksOnly = LinksOf(rules);

    static AgeRules LinksOf(const AgeRules& all) {
        AgeRules links;
        links.links = all.links;
        return links;
    }
};

TEST_F(ActionTest, EveryRowOfTheAgesDoesWhatItSays) {
    ASSERT_FALSE(rules.actions.empty());
    for (const ActionRow& row : rules.actions) {
        SCOPED_TRACE(row.code);
        for (unsigned bits = 0; bits < (1u << kFlags.size()); ++bits) {
            const GameState before = FlagsOf(bits);
            GameState after = before;
            for (Flag f : row.set) after.Set(f);
            for (Flag f : row.clear) after.Clear(f);
            for (Flag f : row.toggle) after.Set(f, !before[f]);
            const ActionStep& step = row.pick && after[*row.pick] ? row.goWhenOn : row.go;

            const Action action = ResolveAction(row.code, before, rules);
            // The row's code carries out what the code it goes to means, after
            // the row's flags and sounds.
            const Action rest = ResolveAction(step.to, after, linksOnly);
            ASSERT_EQ(action.kind, rest.kind) << "flags " << bits;
            if (action.kind == Action::Kind::Nothing) {
                EXPECT_EQ(action.state, before) << "a row that leads nowhere changes nothing";
                EXPECT_TRUE(action.sounds.empty());
                continue;
            }
            EXPECT_EQ(action.index, rest.index);
            EXPECT_EQ(LinkCode(action), LinkCode(rest));
            EXPECT_EQ(action.state, rest.state);
            std::vector<std::int16_t> sounds = step.sounds;
            sounds.insert(sounds.end(), rest.sounds.begin(), rest.sounds.end());
            EXPECT_EQ(action.sounds, sounds);
        }
    }
}

TEST_F(ActionTest, EveryRowLeadsSomewhereUnderSomeFlags) {
    for (const ActionRow& row : rules.actions) {
        SCOPED_TRACE(row.code);
        bool leads = false;
        for (unsigned bits = 0; bits < (1u << kFlags.size()); ++bits) {
            leads = leads || ResolveAction(row.code, FlagsOf(bits), rules).kind != Action::Kind::Nothing;
        }
        EXPECT_TRUE(leads);
        EXPECT_EQ(std::count_if(rules.actions.begin(), rules.actions.end(),
                                [&row](const ActionRow& r) { return r.code == row.code; }),
                  1)
            << "one row a code";
    }
}

TEST_F(ActionTest, EveryLinkPlaysItsEffectAndMusicAndArrives) {
    ASSERT_FALSE(rules.links.empty());
    for (const LinkRow& link : rules.links) {
        SCOPED_TRACE(link.code);
        const Action action = ResolveAction(link.code, GameState{}, linksOnly);
        EXPECT_EQ(action.kind, Action::Kind::Link);
        EXPECT_EQ(LinkCode(action), link.code);
        EXPECT_EQ(action.index, link.arrival);
        std::vector<std::int16_t> sounds{link.effect};
        if (link.music) sounds.push_back(*link.music);
        EXPECT_EQ(action.sounds, sounds);
    }
}

TEST(Action, TheEnginesOwnCodesNeedNoRows) {
    using Kind = Action::Kind;
    const struct {
        int code;
        Kind kind;
        int index;
        // clang-format off
    } cases[] = {
        {0, Kind::Node, 0},          {799, Kind::Node, 799},      {800, Kind::SilentNode, 0},
        {899, Kind::SilentNode, 99}, {929, Kind::GameOver, 0},    {931, Kind::TheEnd, 0},
        {932, Kind::Leave, 0},       {950, Kind::Sequence, 0},    {959, Kind::Sequence, 9},
        {960, Kind::Dialogue, 0},    {979, Kind::Dialogue, 19},   {991, Kind::Journal, 1},
        {996, Kind::Journal, 6},     {936, Kind::Node, 936},      {949, Kind::Node, 949},
        {980, Kind::Node, 980},      {990, Kind::Node, 990},      {997, Kind::Node, 997},
        {-5, Kind::Node, -5},        {900, Kind::Nothing, 0},     {930, Kind::Nothing, 0},
        {935, Kind::Nothing, 0},
    };
    // clang-format on
    GameState state;
    state.Set(Flag::HasKey);
    state.Set(Flag::KeyShown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Action action = ResolveAction(static_cast<std::int16_t>(c.code), state, AgeRules{});
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.index, c.index);
        EXPECT_TRUE(action.sounds.empty());
        EXPECT_TRUE(action.state[Flag::HasKey]);
        EXPECT_EQ(action.state[Flag::KeyShown], c.kind != Kind::Dialogue) << "a conversation hides the small key";
    }
}

}  // namespace
}  // namespace vaskar
