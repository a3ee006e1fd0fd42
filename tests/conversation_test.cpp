// Conversations over a small dialogue table of our own: the words, the
// answer buttons, and where each answer leads with and without the key.
#include <gtest/gtest.h>

#include "ages/builders.h"
#include "engine/action.h"
#include "engine/conversation.h"
#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Answers are checked at two levels: two tests call AnswerCode on a bare GameState with the game's
// own rules, and the fixture tests click through a headless game. The fixture swaps in nine
// dialogue entries, then hotspot 0 opens entry 0 and each answer button sends its code on. A code
// from 960 up names the entry at code minus 960, after any twin has been put in its place. What
// came up is read from the trace, the pictures and the buttons.
TEST(Conversation, TheKeyTurnsTwoAnswersToTheirTwins) {
    const AgeRules rules = GameRules(ResourceStore(ResourceStore::EmbeddedArchive()));
    const struct {
        int target;
        bool hasKey;
        // The code expected back. With the key 964 becomes 967 and 965 becomes 968; their
        // neighbours 963 and 966 stay as they are even with the key.
        int code;
    } cases[] = {{964, false, 964}, {965, false, 965}, {964, true, 967}, {965, true, 968},
                 {963, true, 963},  {966, true, 966},  {929, true, 929}, {931, false, 931}};
    for (const auto& c : cases) {
        GameState state;
        state.Set(Flag::HasKey, c.hasKey);
        EXPECT_EQ(AnswerCode(static_cast<std::int16_t>(c.target), state, rules), c.code)
            << c.target << " with hasKey " << c.hasKey;
    }
}

TEST(Conversation, EveryTwinOfTheRulesFollowsItsFlagAlone) {
    const AgeRules rules = GameRules(ResourceStore(ResourceStore::EmbeddedArchive()));
    // With no rules the loop would check nothing and the test would still pass.
    ASSERT_FALSE(rules.answers.empty());
    for (const AnswerTwin& twin : rules.answers) {
        SCOPED_TRACE(twin.code);
        // Two opposite states: one with the twin's flag alone, one with each flag of kFlags except
        // that one. A rule that read the wrong flag would fail in at least one of them.
        GameState on, allButIt;
        on.Set(twin.flag);
        for (const FlagInfo& flag : kFlags) allButIt.Set(flag.flag, flag.flag != twin.flag);
        EXPECT_EQ(AnswerCode(twin.code, GameState{}, rules), twin.code);
        EXPECT_EQ(AnswerCode(twin.code, allButIt, rules), twin.code);
        EXPECT_EQ(AnswerCode(twin.code, on, rules), twin.twin);
    }
}

struct ConversationTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.program.Start();
        // Each node has the same full-size hotspot with code 960, so a click on hotspot 0 opens
        // entry 0.
        std::vector<NodeRow> rows(41, NodeRow{"library", {{960, 0, 0, kFullSize, kFullSize}}});
        g.ShowTestAge(rows);
        const DialogueRow plain{"library", "...", {{"Talk4Continue", 929}}};
        // Nine entries cover codes 960 to 968, which takes in the twins 967 and 968. Those not
        // replaced below keep the plain row.
        std::vector<DialogueRow> entries(9, plain);
        entries[0] = {"link5",
                      "Who goes there? 'Stay where you are.'",
                      {{"Talk1Friend", 961}, {"Talk1Vaskar", 964}, {"Talk1Confused", 965}}};
        entries[1] = {"XXX", "A wide picture.", {{"Talk4Continue", 931}}};
        entries[4] = {"XOX", "Without the key.", {{"Talk4Continue", 929}}};
        // The twin of entry 4: 964 opens entry 4 without the key and becomes 967, entry 7, with
        // it. The pictures differ so that the trace tells them apart.
        entries[7] = {"XOO", "With the key.", {{"Talk4Continue", 931}}};
        FillDialogueTable(g.tables(), entries);
        // Drops the lines of the start-up, so a test can compare the whole trace with what its own
        // clicks caused.
        g.trace.clear();
    }
    const Conversation& talk() { return g.game().conversation(); }
    const Control& scene() { return g.presenter().scenePicture(); }
    // Counts from zero in the order the entry lists its answers.
    void Answer(int i) { g.Click(g.game().window, *talk().answerButtons()[static_cast<std::size_t>(i)]); }
};

TEST_F(ConversationTest, AnEntryShowsItsPictureWordsAndAnswers) {
    // Taken before the click, to show afterwards that the entry did not move the picture.
    const int left = scene().left, top = scene().top;
    g.ClickHotspot(0);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"dialogue 0 vaskarlink5"}));
    EXPECT_EQ(g.game().onShow().kind, OnShow::Kind::Entry);
    EXPECT_EQ(g.game().onShow().index, 0);
    EXPECT_EQ(scene().left, left) << "the picture changes in place";
    EXPECT_EQ(scene().top, top);
    // 467 pixels at 15 twips each, 7005 twips.
    EXPECT_EQ(scene().width, 467 * 15);
    for (const Control* h : g.presenter().hotspots()) EXPECT_FALSE(h->visible);

    EXPECT_TRUE(talk().speechBox().visible);
    EXPECT_EQ(talk().speechBox().text, "Who goes there? 'Stay where you are.'");
    EXPECT_EQ(talk().speechBox().top, 0);
    EXPECT_FALSE(talk().speechBox().enabled) << "the words take no clicks";
    for (const Control* button : talk().answerButtons()) {
        EXPECT_TRUE(button->visible);
        EXPECT_EQ(button->left, scene().left);
        EXPECT_EQ(button->width, scene().width) << "the buttons follow the picture's width";
        EXPECT_TRUE(button->picture);
    }
    EXPECT_EQ(talk().answerButtons()[2]->top, 5760);
}

TEST_F(ConversationTest, AnAnswerHidesEverythingAndLeadsOn) {
    g.ClickHotspot(0);
    Answer(0);  // 961
    EXPECT_EQ(g.Last(), "dialogue 1 vaskarXXX");
    EXPECT_TRUE(talk().answerButtons()[0]->visible);
    EXPECT_FALSE(talk().answerButtons()[1]->visible) << "one answer, one button";
    EXPECT_FALSE(talk().answerButtons()[2]->visible);
    // 3600 twips, down from 7005 on the entry before: the button is sized anew for each picture.
    EXPECT_EQ(talk().answerButtons()[0]->width, 240 * 15);
    Answer(0);  // 931
    EXPECT_EQ(g.Last(), "theend");
    EXPECT_FALSE(talk().speechBox().visible);
    EXPECT_FALSE(talk().answerButtons()[0]->visible);
    EXPECT_FALSE(scene().picture);
}

TEST_F(ConversationTest, TheSameAnswerLeadsElsewhereWithTheKey) {
    g.ClickHotspot(0);
    Answer(1);
    EXPECT_EQ(g.Last(), "dialogue 4 vaskarXOX");

    g.game().Dispatch(925);  // the key
    EXPECT_TRUE(g.presenter().keyPicture().visible);
    g.game().Dispatch(960);
    EXPECT_FALSE(g.presenter().keyPicture().visible) << "the conversation hides the key";
    // The same button as before, still with code 964, but the flag now turns it into 967 and so
    // entry 7.
    Answer(1);
    EXPECT_EQ(g.Last(), "dialogue 7 vaskarXOO");
}

TEST_F(ConversationTest, ClicksOnTheWordsReachNothing) {
    g.ClickHotspot(0);
    g.ClickAt(g.game().window, talk().speechBox().left + 100, talk().speechBox().top + 100);
    EXPECT_EQ(g.Last(), "dialogue 0 vaskarlink5");
    EXPECT_TRUE(talk().speechBox().visible);
}

TEST_F(ConversationTest, EntriesTheTableLacksDoNothing) {
    // 979 would be entry 19, and the table ends at entry 8. The node on show keeps its hotspots.
    g.game().Dispatch(979);
    EXPECT_TRUE(g.trace.empty());
    EXPECT_FALSE(talk().speechBox().visible);
    EXPECT_TRUE(g.presenter().hotspots()[0]->visible);
}

TEST_F(ConversationTest, EscapeEndsItAndTheNextGameShowsNoneOfIt) {
    g.ClickHotspot(0);
    g.Key(g.game().window, vk::kEscape);
    g.Click(g.launcher().playButton());
    // Lets the opening run its full time, after which the new game shows its first node.
    g.system.Advance(GameWindow::kOpeningMs);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1");
    EXPECT_FALSE(talk().speechBox().visible);
    for (const Control* button : talk().answerButtons()) EXPECT_FALSE(button->visible);
}

}  // namespace
}  // namespace vaskar
