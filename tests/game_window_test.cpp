// The game window's keys, its outline mode and its close handling.
#include <gtest/gtest.h>

#include "headless_game.h"

namespace vaskar {
namespace {

TEST(GameWindow, OutlineModeNeedsTheWordAlone) {
    const struct {
        const char* commandLine;
        bool allowed;
    } cases[] = {{"Qzorb", true}, {"qZORB", true}, {"", false}, {"Qzorb x", false}, {"xQzorb", false},
                 {" Qzorb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        test::HeadlessGame g(c.commandLine);
        g.StartGame();
        g.Key(g.vaskar().form, kKeyX);
        EXPECT_EQ(g.vaskar().lblButton[0]->border, c.allowed);
    }
}

TEST(GameWindow, OutlinesLastAcrossNodesUntilXAgain) {
    test::HeadlessGame g("Qzorb");
    g.StartGame();
    g.Key(g.vaskar().form, kKeyX);
    g.ClickHotspot(0);
    EXPECT_EQ(g.NodeOnShow(), 1);
    for (const Control* label : g.vaskar().lblButton) EXPECT_TRUE(label->border);
    g.Key(g.vaskar().form, kKeyX);
    for (const Control* label : g.vaskar().lblButton) EXPECT_FALSE(label->border);
}

TEST(GameWindow, AHeldKeyActsOnce) {
    test::HeadlessGame g;
    g.StartGame();
    Window& form = g.vaskar().form;
    form.DeliverKeyDown(kKeyS, false);
    form.DeliverKeyDown(kKeyS, true);
    form.DeliverKeyDown(kKeyS, true);
    EXPECT_EQ(g.vaskar().soundOff, kTrue);
    form.DeliverKeyUp(kKeyS);
    g.Key(form, kKeyS);
    EXPECT_EQ(g.vaskar().soundOff, kFalse);
    EXPECT_EQ(g.Last(), "music Sound/Vaskar.mp3") << "the music starts again";
}

TEST(GameWindow, EscapeEndsTheGameAndClearsItsFlags) {
    test::HeadlessGame g;
    g.StartGame();
    GameWindow& v = g.vaskar();
    for (auto flag : {&GameWindow::gaelinSwitch, &GameWindow::cissarSwitch, &GameWindow::taigaSwitch,
                      &GameWindow::alevSwitch, &GameWindow::hasKey, &GameWindow::finalJournalRead,
                      &GameWindow::frameCounter}) {
        v.*flag = kTrue;
    }
    for (Control* c : {&v.imgKey, &v.imgGaelinMap, &v.txtAgmis, &v.lblTheEnd, &v.lblGameOver}) c->visible = true;
    for (Control* c : v.txtTalk) c->visible = true;
    v.soundOff = kTrue;
    g.trace.clear();

    g.Key(v.form, kKeyEscape);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt", "hidden game", "shown launcher"}));
    EXPECT_EQ(v.currentMusic, 20);
    EXPECT_EQ(v.soundOff, kTrue) << "the sound setting lasts the run";
    for (auto flag : {&GameWindow::gaelinSwitch, &GameWindow::cissarSwitch, &GameWindow::taigaSwitch,
                      &GameWindow::alevSwitch, &GameWindow::hasKey, &GameWindow::finalJournalRead,
                      &GameWindow::frameCounter}) {
        EXPECT_EQ(v.*flag, 0);
    }
    for (Control* c : {&v.imgKey, &v.imgGaelinMap, &v.txtAgmis, &v.lblTheEnd, &v.lblGameOver}) {
        EXPECT_FALSE(c->visible) << c->name;
    }
    for (Control* c : v.txtTalk) EXPECT_FALSE(c->visible);
    for (Control* c : v.lblButton) EXPECT_FALSE(c->visible);
}

TEST(GameWindow, TheCloseBoxEndsTheGameLikeEscape) {
    test::HeadlessGame g;
    g.StartGame();
    g.vaskar().form.DeliverClose();
    EXPECT_FALSE(g.vaskar().form.Visible());
    EXPECT_TRUE(g.launcher().form.Visible());
    EXPECT_EQ(g.Last(), "shown launcher");
}

TEST(GameWindow, EscapeHeldIntoTheLauncherDoesNotSwallowTheNextGamesFirstKey) {
    test::HeadlessGame g;
    g.StartGame();
    g.vaskar().form.DeliverKeyDown(kKeyEscape, false);  // released over the launcher
    g.Click(g.launcher().cmdStart);
    g.system.Advance(GameWindow::kOpeningMs);
    g.vaskar().form.DeliverKeyDown(kKeyS, false);
    EXPECT_EQ(g.vaskar().soundOff, kTrue);
}

TEST(GameWindow, PlacedAboveTheMiddleOfTheScreen) {
    test::HeadlessGame g;
    g.game.Main();
    const ScreenSize screen = g.system.Screen();
    EXPECT_EQ(g.vaskar().form.left, (screen.width - 9555) / 2);
    EXPECT_EQ(g.vaskar().form.top, (screen.height - 6345) / 2 - 210);
    EXPECT_EQ(g.launcher().form.left, (screen.width - 6600) / 2);
    EXPECT_EQ(g.launcher().form.top, (screen.height - 6015) / 2);
}

}  // namespace
}  // namespace vaskar
