// The action codes, over a test age of 41 nodes.
#include <gtest/gtest.h>

#include <memory>

#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Action codes go straight to the game window, and the tests check the node, flags, pictures and
// trace that follow. TestAge starts a headless game and puts 41 like nodes in place of its age,
// enough for the destinations the codes name; Do() sends a code and returns the node on show.
// Flags last from one call to the next within a test, so the order of calls matters there, and the
// table of flag choices takes a new TestAge for each case. The last test uses a bare GameWindow
// with empty rules instead.
struct TestAge {
    std::unique_ptr<test::HeadlessGame> g = std::make_unique<test::HeadlessGame>();
    TestAge() {
        g->program.Start();
        std::vector<NodeRow> rows(41, NodeRow{"library", {{0, 0, 0, kFullSize, kFullSize}}});
        // The one node with a sound, so that arriving with and without it can be told apart.
        rows[4].sound = 10;
        g->ShowTestAge(rows);
        g->trace.clear();
    }
    // Returns the node on show even when the code led nowhere, so an unchanged number can mean
    // that nothing happened: 940 sent at node 30 gives 30.
    int Do(int code) {
        g->game().Dispatch(static_cast<std::int16_t>(code));
        return g->NodeOnShow();
    }
    // The stored word, not a bool, so that tests can compare it with kTrue and kFalse exactly.
    std::int16_t operator[](Flag flag) { return g->state().Word(flag); }
};

// TestAge's constructor does the set-up, so no SetUp is needed, and Do() can be called by its bare
// name. Each test gets its own game.
struct DispatcherTest : ::testing::Test, TestAge {};

// The code that turns each flag on in a fresh game.
int SwitchOn(Flag flag) {
    // Holds only while the flag is off: 912, 915, 917 and 920 are toggles, and sending one again
    // would turn its flag off.
    switch (flag) {
    case Flag::GaelinSphereOpen:
        return 912;
    case Flag::CissarSafeOpen:
        return 915;
    case Flag::TaigaStaffGlowing:
        return 917;
    case Flag::AlevWrenchOut:
        return 920;
    case Flag::HasKey:
        return 925;
    case Flag::FinalJournalRead:
        return 996;
    case Flag::MapShown:
        return 907;
    // The same code as for HasKey, since taking the key also puts its picture on show.
    case Flag::KeyShown:
        return 925;
    }
    return 0;
}

TEST(Dispatcher, FlagsChooseTheNode) {
    const struct {
        int code;
        Flag flag;
        int whenOff, whenOn;
        // clang-format off
    } cases[] = {
        {908, Flag::GaelinSphereOpen, 2, 3},  {909, Flag::GaelinSphereOpen, 9, 10}, {910, Flag::GaelinSphereOpen, 11, 12},
        {911, Flag::GaelinSphereOpen, 20, 21}, {913, Flag::CissarSafeOpen, 7, 8}, {914, Flag::CissarSafeOpen, 11, 12},
        {916, Flag::TaigaStaffGlowing, 19, 20},  {918, Flag::AlevWrenchOut, 4, 5},   {919, Flag::AlevWrenchOut, 12, 13},
        {921, Flag::AlevWrenchOut, 19, 20},   {922, Flag::AlevWrenchOut, 14, 15}, {923, Flag::HasKey, 22, 36},
        {924, Flag::HasKey, 18, 37},       {926, Flag::HasKey, 16, 35},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TestAge age;
        EXPECT_EQ(age.Do(c.code), c.whenOff);
        // Moves to a node of its own as well. For 908 the nodes run 2, then 21 from code 912, then
        // 3 once 908 reads the flag as on.
        age.Do(SwitchOn(c.flag));
        ASSERT_EQ(age[c.flag], kTrue);
        EXPECT_EQ(age.Do(c.code), c.whenOn);
        EXPECT_EQ(age[c.flag], kTrue) << "reading a flag leaves it alone";
    }
}

TEST_F(DispatcherTest, TogglesFlipTheFlagBeforeChoosing) {
    const struct {
        int code;
        Flag flag;
        int whenOff, whenOn;
        // clang-format off
    } cases[] = {
        {912, Flag::GaelinSphereOpen, 20, 21},
        {915, Flag::CissarSafeOpen, 11, 12},
        {917, Flag::TaigaStaffGlowing, 19, 20},
        {920, Flag::AlevWrenchOut, 15, 15},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The flag starts off, and the first use already gives the node for on: the flip comes
        // before the choice.
        EXPECT_EQ(Do(c.code), c.whenOn);
        EXPECT_EQ((*this)[c.flag], kTrue);
        // The second use flips back, so 912 shows 21 and then 20. Code 920 shows node 15 both
        // times, and there only the flag tells the two uses apart.
        EXPECT_EQ(Do(c.code), c.whenOff);
        EXPECT_EQ((*this)[c.flag], kFalse);
    }
}

TEST_F(DispatcherTest, SilentCodesPresentWithoutTheNodesSound) {
    // 800 and the node's number: 804 shows node 4 as plain 4 does, but leaves out its sound.
    EXPECT_EQ(Do(804), 4);
    EXPECT_EQ(g->trace, (std::vector<std::string>{"node 4 vaskarlibrary"}));
    g->trace.clear();
    // Node 4 is already on show, yet it is presented again, this time with its sound.
    EXPECT_EQ(Do(4), 4);
    EXPECT_EQ(g->trace, (std::vector<std::string>{"effect Sound/DoorClick.wav", "node 4 vaskarlibrary"}));
}

TEST_F(DispatcherTest, LinkBackToTheLibraryClearsOnlyTheCissarFlag) {
    // Turns on the four flags that must stay and the one that must go, so that the checks below
    // mean something.
    for (int code : {912, 915, 917, 920, 925}) Do(code);
    Do(907);  // the map comes along
    g->trace.clear();
    EXPECT_EQ(Do(900), 17);
    EXPECT_EQ(g->trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                  "node 17 vaskarlibrary"}));
    const GameState& s = g->state();
    EXPECT_FALSE(s[Flag::CissarSafeOpen]);
    for (Flag kept : {Flag::GaelinSphereOpen, Flag::TaigaStaffGlowing, Flag::AlevWrenchOut, Flag::HasKey}) {
        EXPECT_TRUE(s[kept]) << static_cast<int>(kept);
    }
    // The map does not come through the link either: its flag is cleared and its picture hidden.
    EXPECT_FALSE(s[Flag::MapShown]);
    EXPECT_FALSE(g->presenter().mapPicture().visible);
    EXPECT_EQ(g->tables().nodeTable.size(), 30u) << "the starting age is built afresh";
}

TEST_F(DispatcherTest, TheKey) {
    EXPECT_EQ(Do(925), 38);
    EXPECT_TRUE(g->state()[Flag::HasKey]);
    EXPECT_TRUE(g->presenter().keyPicture().visible);
    EXPECT_EQ(Do(927), 39);
    EXPECT_FALSE(g->presenter().keyPicture().visible);
    EXPECT_TRUE(g->state()[Flag::HasKey]) << "the key is hidden, not lost";
    EXPECT_EQ(g->program.sound.currentMusic(), 17);
}

TEST_F(DispatcherTest, ClosingMusicFollowsTheKey) {
    EXPECT_EQ(Do(935), 1);
    // The first line of the trace, so the music changes before the node is shown.
    EXPECT_EQ(g->trace.front(), "music Sound/FinalNokey.mp3");
    Do(925);
    // Taking the key left lines of its own, and front() would otherwise read an old one.
    g->trace.clear();
    Do(935);
    EXPECT_EQ(g->trace.front(), "music Sound/FinalKey.mp3");
    g->trace.clear();
    EXPECT_EQ(Do(933), 18);
    EXPECT_EQ(g->trace.front(), "music Sound/Kaastor.mp3");
}

TEST_F(DispatcherTest, EndScreensCoverTheWindow) {
    GameWindow& w = g->game();
    Do(929);
    EXPECT_EQ(g->Last(), "gameover");
    EXPECT_TRUE(w.gameOverPicture().visible);
    // Centred across a window 9525 twips wide, which is 635 pixels. A picture 7500 wide would
    // start at 1012, the half twip dropped.
    EXPECT_EQ(w.gameOverPicture().left, (9525 - w.gameOverPicture().width) / 2);
    // The last control drawn lies on top of the others.
    EXPECT_EQ(w.window.DrawOrder().back(), &w.gameOverPicture());
    EXPECT_FALSE(g->presenter().hotspots()[0]->visible);
    EXPECT_FALSE(g->presenter().scenePicture().picture);
    Do(931);
    EXPECT_EQ(g->Last(), "theend");
    // The end picture goes above the game-over picture shown just before.
    EXPECT_EQ(w.window.DrawOrder().back(), &w.endPicture());
}

TEST_F(DispatcherTest, CloseCodeReturnsToTheLauncher) {
    Do(932);
    EXPECT_FALSE(g->game().window.Visible());
    EXPECT_TRUE(g->launcher().window.Visible());
    EXPECT_TRUE(g->Traced("music Sound/Launcher.mp3"));
}

TEST_F(DispatcherTest, UnlistedCodesAreNodeNumbers) {
    EXPECT_EQ(Do(30), 30);
    // The test age has nodes 0 to 40. A number outside them, above or below zero, leaves node 30
    // on show.
    EXPECT_EQ(Do(940), 30) << "no node 940 in this age";
    EXPECT_EQ(Do(-5), 30);
    EXPECT_EQ(Do(930), 32) << "the nara door stays shut";
}

TEST_F(DispatcherTest, CodesNamingWhatTheAgeLacksDoNothing) {
    // Sequences and dialogue entries the test age has none of.
    for (int code : {950, 959, 960, 979}) {
        SCOPED_TRACE(code);
        // Node 0 was on show from the start and stays there. The empty trace below shows that it
        // was not presented a second time either.
        EXPECT_EQ(Do(code), 0);
    }
    EXPECT_TRUE(g->trace.empty());
    EXPECT_TRUE(g->game().window.Visible());
    EXPECT_EQ(g->game().sequences().frameCounter(), 0);
    EXPECT_FALSE(g->game().sequences().Running());
}

TEST(Dispatcher, ALinkCodeWithoutItsRowDoesNothing) {
    HeadlessSystem system;
    RecordingSoundOutput output;
    std::vector<std::string> trace;
    output.trace = [&trace](const std::string& line) { trace.push_back(line); };
    ResourceStore store(ResourceStore::EmbeddedArchive());
    SoundManager sound(output);
    GameEvents events;
    events.nodeShown = [&trace](int n, const std::string&) { trace.push_back("node " + std::to_string(n)); };
    // Empty rules hold no row for any link code, while the window and its node table are otherwise
    // ready for use.
    GameWindow game(system, store, sound, "", AgeRules{}, GameWindowHooks{}, events);
    FillNodeTable(game.tables(), "vaskar", std::vector<NodeRow>(41, NodeRow{"library", {{0, 0, 0, 100, 100}}}));
    game.ShowNode(5);
    // Showing node 5 wrote a line, and the trace must be empty before the codes are sent.
    trace.clear();
    for (int code : {900, 901, 902, 903, 904, 905, 906, 928}) game.Dispatch(static_cast<std::int16_t>(code));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(game.nodeOnShow(), 5);
    // A link that went through would have replaced the table, as code 900 does above, where 30
    // nodes are left.
    EXPECT_EQ(game.tables().nodeTable.size(), 41u);
}

}  // namespace
}  // namespace vaskar
