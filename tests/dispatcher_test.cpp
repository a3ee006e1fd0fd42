// The action codes, over a test age of 41 nodes.
#include <gtest/gtest.h>

#include "engine/age_rows.h"
#include "headless_game.h"

namespace vaskar {
namespace {

struct DispatcherTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.game.Main();
        std::vector<NodeRow> rows(41, NodeRow{"library", {{0, 0, 0, kFullSize, kFullSize}}});
        rows[4].sound = 10;
        FillNodeTable(g.data(), "vaskar", rows);
        g.vaskar().form.Show();
        g.vaskar().ShowNode(0);
        g.trace.clear();
    }
    GameWindow& v() { return g.vaskar(); }
    int Do(int code) {
        v().actionCode = static_cast<std::int16_t>(code);
        v().SCase();
        return g.NodeOnShow();
    }
};

TEST_F(DispatcherTest, FlagsChooseTheNode) {
    struct Case {
        int code;
        std::int16_t GameWindow::*flag;
        int whenOff, whenOn;
    } cases[] = {
        {908, &GameWindow::gaelinSwitch, 2, 3},  {909, &GameWindow::gaelinSwitch, 9, 10},
        {910, &GameWindow::gaelinSwitch, 11, 12}, {911, &GameWindow::gaelinSwitch, 20, 21},
        {913, &GameWindow::cissarSwitch, 7, 8},   {914, &GameWindow::cissarSwitch, 11, 12},
        {916, &GameWindow::taigaSwitch, 19, 20},  {918, &GameWindow::alevSwitch, 4, 5},
        {919, &GameWindow::alevSwitch, 12, 13},   {921, &GameWindow::alevSwitch, 19, 20},
        {922, &GameWindow::alevSwitch, 14, 15},   {923, &GameWindow::hasKey, 22, 36},
        {924, &GameWindow::hasKey, 18, 37},       {926, &GameWindow::hasKey, 16, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        v().*c.flag = kFalse;
        EXPECT_EQ(Do(c.code), c.whenOff);
        v().*c.flag = kTrue;
        EXPECT_EQ(Do(c.code), c.whenOn);
        EXPECT_EQ(v().*c.flag, kTrue) << "reading a flag leaves it alone";
    }
}

TEST_F(DispatcherTest, TogglesFlipTheFlagBeforeChoosing) {
    struct Case {
        int code;
        std::int16_t GameWindow::*flag;
        int whenOff, whenOn;
    } cases[] = {
        {912, &GameWindow::gaelinSwitch, 20, 21},
        {915, &GameWindow::cissarSwitch, 11, 12},
        {917, &GameWindow::taigaSwitch, 19, 20},
        {920, &GameWindow::alevSwitch, 15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Do(c.code), c.whenOn);
        EXPECT_EQ(v().*c.flag, kTrue);
        EXPECT_EQ(Do(c.code), c.whenOff);
        EXPECT_EQ(v().*c.flag, kFalse);
    }
}

TEST_F(DispatcherTest, SilentCodesPresentWithoutTheNodesSound) {
    EXPECT_EQ(Do(804), 4);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"node 4 vaskarlibrary"}));
    EXPECT_EQ(g.data().nodeSoundEnabled, kTrue);
    g.trace.clear();
    EXPECT_EQ(Do(4), 4);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/DoorClick.wav", "node 4 vaskarlibrary"}));
}

TEST_F(DispatcherTest, LinkBackToTheLibraryClearsOnlyTheCissarFlag) {
    for (auto flag : {&GameWindow::gaelinSwitch, &GameWindow::cissarSwitch, &GameWindow::taigaSwitch,
                      &GameWindow::alevSwitch, &GameWindow::hasKey, &GameWindow::finalJournalRead}) {
        v().*flag = kTrue;
    }
    v().imgGaelinMap.visible = true;
    EXPECT_EQ(Do(900), 17);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                 "node 17 vaskarlibrary"}));
    EXPECT_EQ(v().cissarSwitch, kFalse);
    EXPECT_EQ(v().gaelinSwitch + v().taigaSwitch + v().alevSwitch + v().hasKey + v().finalJournalRead, -5);
    EXPECT_FALSE(v().imgGaelinMap.visible);
    EXPECT_EQ(g.data().nodeTable.size(), 30u) << "the starting age is built afresh";
}

TEST_F(DispatcherTest, TheKey) {
    EXPECT_EQ(Do(925), 38);
    EXPECT_EQ(v().hasKey, kTrue);
    EXPECT_TRUE(v().imgKey.visible);
    EXPECT_EQ(Do(927), 39);
    EXPECT_FALSE(v().imgKey.visible);
    EXPECT_EQ(v().hasKey, kTrue) << "the key is hidden, not lost";
    EXPECT_EQ(v().currentMusic, 17);
}

TEST_F(DispatcherTest, ClosingMusicFollowsTheKey) {
    EXPECT_EQ(Do(935), 1);
    EXPECT_EQ(g.trace.front(), "music Sound/FinalNokey.mp3");
    v().hasKey = kTrue;
    g.trace.clear();
    Do(935);
    EXPECT_EQ(g.trace.front(), "music Sound/FinalKey.mp3");
    g.trace.clear();
    EXPECT_EQ(Do(933), 18);
    EXPECT_EQ(g.trace.front(), "music Sound/Kaastor.mp3");
}

TEST_F(DispatcherTest, EndScreensCoverTheWindow) {
    Do(929);
    EXPECT_EQ(g.Last(), "gameover");
    EXPECT_TRUE(v().lblGameOver.visible);
    EXPECT_EQ(v().lblGameOver.left, (9525 - v().lblGameOver.width) / 2);
    EXPECT_EQ(v().form.DrawOrder().back(), &v().lblGameOver);
    EXPECT_FALSE(v().lblButton[0]->visible);
    EXPECT_FALSE(v().imgWereld.picture);
    Do(931);
    EXPECT_EQ(g.Last(), "theend");
    EXPECT_EQ(v().form.DrawOrder().back(), &v().lblTheEnd);
}

TEST_F(DispatcherTest, CloseCodeReturnsToTheLauncher) {
    Do(932);
    EXPECT_FALSE(v().form.Visible());
    EXPECT_TRUE(g.launcher().form.Visible());
    EXPECT_TRUE(g.Traced("music Sound/Launcher.mp3"));
}

TEST_F(DispatcherTest, UnlistedCodesAreNodeNumbers) {
    EXPECT_EQ(Do(30), 30);
    EXPECT_EQ(Do(940), 30) << "no node 940 in this age";
    EXPECT_EQ(Do(-5), 30);
    v().finalJournalRead = kFalse;
    EXPECT_EQ(Do(930), 32) << "the nara door stays shut";
}

TEST_F(DispatcherTest, CodesOfPartsStillToComeDoNothing) {
    for (int code : {901, 902, 903, 904, 905, 906, 928, 934, 950, 959, 960, 979, 991, 996}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Do(code), 0);
    }
    EXPECT_TRUE(g.trace.empty());
    EXPECT_TRUE(v().form.Visible());
}

}  // namespace
}  // namespace vaskar
