// The game window's keys, its outline mode and its close handling.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "tests/headless_game.h"

namespace vaskar {
namespace {

TEST(GameWindow, OutlineModeNeedsTheWordAlone) {
    const struct {
        const char* commandLine;
        bool allowed;
    } cases[] = {{"Qzorb", true},    {"qZORB", true},   {"", false},
                 {"Qzorb x", false}, {"xQzorb", false}, {" Qzorb", false}};
    // The whole command line must equal the word, with upper and lower case treated alike. An
    // extra argument, letter or leading space leaves X without effect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        test::HeadlessGame g(c.commandLine);
        g.StartGame();
        g.Key(g.game().window, vk::kX);
        EXPECT_EQ(g.game().outlinesOn(), c.allowed);
    }
}

TEST(GameWindow, TheArgumentTextKeepsEmptyArguments) {
    const struct {
        std::vector<std::string> args;
        std::string text;
    } cases[] = {{{"game"}, ""},
                 {{"game", "Qzorb"}, "Qzorb"},
                 {{"game", "", "Qzorb"}, " Qzorb"},
                 {{"game", "Qzorb", ""}, "Qzorb "},
                 {{"game", "a", "b"}, "a b"}};
    for (const auto& c : cases) {
        // ArgumentText wants the char** of main, hence the const_cast. The pointers refer to the
        // strings in the case table, which outlive the call.
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        // The program name is dropped and the rest joined with single spaces. An empty argument
        // still brings its space: "game", "", "Qzorb" gives " Qzorb", which the test above shows
        // does not allow outlines.
        EXPECT_EQ(ArgumentText(static_cast<int>(argv.size()), argv.data()), c.text);
    }
}

TEST(GameWindow, OutlinesLastAcrossNodesUntilXAgain) {
    test::HeadlessGame g("Qzorb");
    g.StartGame();
    g.Key(g.game().window, vk::kX);
    g.ClickHotspot(0);
    EXPECT_EQ(g.NodeOnShow(), 1);
    // Looks at all the labels, visible or not, since a label hidden on this node may be used by
    // the next one.
    for (const Control* label : g.presenter().hotspots()) EXPECT_TRUE(label->border);
    g.Key(g.game().window, vk::kX);
    for (const Control* label : g.presenter().hotspots()) EXPECT_FALSE(label->border);
}

TEST(GameWindow, AHeldKeyActsOnce) {
    test::HeadlessGame g;
    g.StartGame();
    Window& form = g.game().window;
    // The second argument tells a key that repeats while held from a first press.
    form.DeliverKeyDown(vk::kS, false);
    form.DeliverKeyDown(vk::kS, true);
    form.DeliverKeyDown(vk::kS, true);
    EXPECT_TRUE(g.program.sound.soundOff());
    // The release ends the hold, so the S that follows counts as a new press and turns the sound
    // on again.
    form.DeliverKeyUp(vk::kS);
    g.Key(form, vk::kS);
    EXPECT_FALSE(g.program.sound.soundOff());
    EXPECT_EQ(g.Last(), "music Sound/Vaskar.mp3") << "the music starts again";
}

TEST(GameWindow, EscapeEndsTheGameAndClearsItsFlags) {
    test::HeadlessGame g;
    g.StartGame();
    GameWindow& w = g.game();
    // A game well under way: every flag on (the sixth journal read, the map
    // and the key showing, after a conversation) and the end picture up.
    std::vector<NodeRow> rows(41, NodeRow{"library", {{0, 0, 0, kFullSize, kFullSize}}});
    // Forty-one equal rows, each with one hotspot over the full picture, replace the age's table,
    // so the codes below do not depend on the real scenes.
    FillNodeTable(w.tables(), "vaskar", rows);
    FillDialogueTable(w.tables(), {{"library", "Who goes there?", {{"Talk1Friend", 0}, {"Talk1Vaskar", 0}}}});
    for (int code : {912, 915, 917, 920, 907, 996, 960, 925, 0, 931}) w.Dispatch(static_cast<std::int16_t>(code));
    // Code 996 opens the journal in place of the game window, so it is closed before the game gets
    // its keys.
    g.journal().window.DeliverClose();  // the sixth journal, read
    // Walks the whole of kFlags, so a flag added there also needs a code in the list above that
    // switches it on. Otherwise the check after Escape could pass on a flag that was never set.
    for (const FlagInfo& info : kFlags) {
        EXPECT_TRUE(g.state()[info.flag]) << "flag " << static_cast<int>(info.flag) << " on before leaving";
    }
    // Sound off is a setting, not part of the game's progress. It is changed here to show that
    // Escape keeps it.
    g.Key(w.window, vk::kS);
    g.trace.clear();

    g.Key(w.window, vk::kEscape);
    // The order counts: the music stops first, then the game window goes, then the launcher
    // appears.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt", "hidden game", "shown launcher"}));
    EXPECT_EQ(g.program.sound.currentMusic(), 20);
    EXPECT_TRUE(g.program.sound.soundOff()) << "the sound setting lasts the run";
    // The full text is compared, so a new field in StateLine changes this line too. Sound off
    // reads -1, the cleared flags 0.
    EXPECT_EQ(w.StateLine(),
              "state tag=0 agePrefix=vaskar currentMusic=20 soundOff=-1 gaelinSwitch=0 cissarSwitch=0 taigaSwitch=0 "
              "alevSwitch=0 hasKey=0 finalJournalRead=0 frameCounter=0 outlines=0");
    for (const Control* c :
         std::initializer_list<const Control*>{&g.presenter().keyPicture(), &g.presenter().mapPicture(),
                                               &w.conversation().speechBox(), &w.endPicture(), &w.gameOverPicture()}) {
        EXPECT_FALSE(c->visible) << c->name;
    }
    for (const Control* c : w.conversation().answerButtons()) EXPECT_FALSE(c->visible);
    for (const Control* c : g.presenter().hotspots()) EXPECT_FALSE(c->visible);

    // And the next game starts with every flag off.
    g.Click(g.launcher().playButton());
    g.system.Advance(GameWindow::kOpeningMs);
    for (const FlagInfo& info : kFlags) {
        EXPECT_FALSE(g.state()[info.flag]) << "flag " << static_cast<int>(info.flag) << " off in a new game";
    }
    // Compares the entire state with a fresh one, which also covers whatever it holds beside the
    // flags.
    EXPECT_EQ(g.state(), GameState{});
    EXPECT_FALSE(g.presenter().keyPicture().visible);
    EXPECT_FALSE(g.presenter().mapPicture().visible);
}

TEST(GameWindow, TheCloseBoxEndsTheGameLikeEscape) {
    test::HeadlessGame g;
    g.StartGame();
    g.game().window.DeliverClose();
    EXPECT_FALSE(g.game().window.Visible());
    EXPECT_TRUE(g.launcher().window.Visible());
    EXPECT_EQ(g.Last(), "shown launcher");
}

TEST(GameWindow, EscapeHeldIntoTheLauncherDoesNotSwallowTheNextGamesFirstKey) {
    test::HeadlessGame g;
    g.StartGame();
    // The game window is hidden before the key comes up, so it gets no key-up for Escape. What it
    // remembers of held keys must not carry over, or the S below would be lost.
    g.game().window.DeliverKeyDown(vk::kEscape, false);  // released over the launcher
    g.Click(g.launcher().playButton());
    g.system.Advance(GameWindow::kOpeningMs);
    g.game().window.DeliverKeyDown(vk::kS, false);
    EXPECT_TRUE(g.program.sound.soundOff());
}

TEST(GameWindow, PlacedAboveTheMiddleOfTheScreen) {
    test::HeadlessGame g;
    // Start alone is enough: both windows have their places before a game begins.
    g.program.Start();
    const ScreenSize screen = g.system.Screen();
    EXPECT_EQ(g.game().window.left, (screen.width - 9555) / 2);
    // On a screen of 15360 by 11520 units the left edge is 5805 / 2 = 2902 and the top 2587 - 210
    // = 2377, that is 14 pixels above the middle.
    EXPECT_EQ(g.game().window.top, (screen.height - 6345) / 2 - 210);
    EXPECT_EQ(g.launcher().window.left, (screen.width - 6600) / 2);
    EXPECT_EQ(g.launcher().window.top, (screen.height - 6015) / 2);
}

}  // namespace
}  // namespace vaskar
