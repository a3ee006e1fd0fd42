// The launcher: start-up, its S key, the web pages, and ending the program.
#include <gtest/gtest.h>

#include "tests/headless_game.h"

namespace vaskar {
namespace {

TEST(Launcher, StartsWithItsMusicAndTheGameWindowHidden) {
    test::HeadlessGame g;
    g.program.Start();
    // The whole trace is compared, so an extra call, a missing one or another order fails as well.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Launcher.mp3", "shown launcher"}));
    EXPECT_FALSE(g.game().window.Visible());
    EXPECT_EQ(g.program.sound.currentMusic(), 20);
}

// The second argument marks a key repeat. From sound on, the three key downs give off, on, off, so
// a repeat that was ignored would show at the second check.
TEST(Launcher, EverySKeyDownSwitchesSoundRepeatsIncluded) {
    test::HeadlessGame g;
    g.program.Start();
    Window& form = g.launcher().window;
    form.DeliverKeyDown(vk::kS, false);
    EXPECT_EQ(g.Last(), "halt");
    form.DeliverKeyDown(vk::kS, true);
    EXPECT_EQ(g.Last(), "music Sound/Launcher.mp3");
    form.DeliverKeyDown(vk::kS, true);
    EXPECT_TRUE(g.program.sound.soundOff());
}

TEST(Launcher, ExitAndTheCloseBoxEndTheProgram) {
    for (bool viaButton : {true, false}) {
        // Each way out needs a game of its own, since the first one ends the program.
        test::HeadlessGame g;
        g.program.Start();
        if (viaButton) {
            g.Click(g.launcher().exitButton());
        } else {
            g.launcher().window.DeliverClose();
        }
        EXPECT_TRUE(g.system.Quitting());
        EXPECT_EQ(g.Last(), "exit");
    }
}

TEST(Launcher, WebButtonsOpenTheGamesOwnPagesAndChangeNothing) {
    test::HeadlessGame g;
    g.program.Start();
    // With the trace emptied here, a size of 2 at the end means one entry for each click and
    // nothing besides.
    g.trace.clear();
    g.Click(g.launcher().makingOfButton());
    g.Click(g.launcher().webSiteButton());
    ASSERT_EQ(g.system.Urls().size(), 2u);
    const std::string makingOf = g.system.Urls()[0];
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins this way.
    EXPECT_EQ(makingOf.rfind("file:///", 0), 0u);
    EXPECT_NE(makingOf.find("/vaskarumbrel/makingof.html"), std::string::npos);
    EXPECT_NE(g.system.Urls()[1].find("/web/index.html"), std::string::npos);
    EXPECT_TRUE(g.launcher().window.Visible());
    EXPECT_EQ(g.trace.size(), 2u) << "no sound, no window change";
}

TEST(Launcher, StartAfterAFinishedGameBeginsAfresh) {
    test::HeadlessGame g;
    g.StartGame();
    g.ClickHotspot(0);
    // Without the key there would be nothing for the new game to clear, and the two key checks
    // below would pass by themselves.
    g.game().Dispatch(925);  // the key, from a later age
    g.Key(g.game().window, vk::kEscape);
    g.trace.clear();
    g.Click(g.launcher().playButton());
    g.system.Advance(GameWindow::kOpeningMs);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1");
    EXPECT_FALSE(g.state()[Flag::HasKey]);
    EXPECT_FALSE(g.presenter().keyPicture().visible);
    EXPECT_EQ(g.tables().agePrefix, "vaskar");
}

}  // namespace
}  // namespace vaskar
