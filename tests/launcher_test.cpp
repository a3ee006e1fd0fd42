// The launcher: start-up, its S key, the web pages, and ending the program.
#include <gtest/gtest.h>

#include "headless_game.h"

namespace vaskar {
namespace {

TEST(Launcher, StartsWithItsMusicAndTheGameWindowHidden) {
    test::HeadlessGame g;
    g.game.Main();
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Launcher.mp3", "shown launcher"}));
    EXPECT_TRUE(g.game.VaskarCreated());
    EXPECT_FALSE(g.vaskar().form.Visible());
    EXPECT_EQ(g.vaskar().currentMusic, 20);
}

TEST(Launcher, EverySKeyDownSwitchesSoundRepeatsIncluded) {
    test::HeadlessGame g;
    g.game.Main();
    Window& form = g.launcher().form;
    form.DeliverKeyDown(kKeyS, false);
    EXPECT_EQ(g.Last(), "halt");
    form.DeliverKeyDown(kKeyS, true);
    EXPECT_EQ(g.Last(), "music Sound/Launcher.mp3");
    form.DeliverKeyDown(kKeyS, true);
    EXPECT_EQ(g.vaskar().soundOff, kTrue);
}

TEST(Launcher, ExitAndTheCloseBoxEndTheProgram) {
    for (bool viaButton : {true, false}) {
        test::HeadlessGame g;
        g.game.Main();
        if (viaButton) {
            g.Click(g.launcher().cmdExit);
        } else {
            g.launcher().form.DeliverClose();
        }
        EXPECT_TRUE(g.system.Quitting());
        EXPECT_EQ(g.Last(), "exit");
    }
}

TEST(Launcher, WebButtonsOpenTheGamesOwnPagesAndChangeNothing) {
    test::HeadlessGame g;
    g.game.Main();
    g.trace.clear();
    g.Click(g.launcher().cmdMakingOff);
    g.Click(g.launcher().cmdWebsite);
    ASSERT_EQ(g.system.Urls().size(), 2u);
    const std::string makingOf = g.system.Urls()[0];
    EXPECT_EQ(makingOf.rfind("file:///", 0), 0u);
    EXPECT_NE(makingOf.find("/vaskarumbrel/makingof.html"), std::string::npos);
    EXPECT_NE(g.system.Urls()[1].find("/web/index.html"), std::string::npos);
    EXPECT_TRUE(g.launcher().form.Visible());
    EXPECT_EQ(g.trace.size(), 2u) << "no sound, no window change";
}

TEST(Launcher, StartAfterAFinishedGameBeginsAfresh) {
    test::HeadlessGame g;
    g.StartGame();
    g.ClickHotspot(0);
    g.vaskar().hasKey = kTrue;
    g.Key(g.vaskar().form, kKeyEscape);
    g.trace.clear();
    g.Click(g.launcher().cmdStart);
    g.system.Advance(GameWindow::kOpeningMs);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1");
    EXPECT_EQ(g.vaskar().hasKey, 0);
    EXPECT_EQ(g.data().agePrefix, "vaskar");
}

}  // namespace
}  // namespace vaskar
