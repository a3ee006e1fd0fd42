// The journal viewer: opening from the game, turning pages, leaving back to
// the game just as it was, and its S key.
#include <gtest/gtest.h>

#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Each test starts with the game window showing a small test age, so opening and leaving a journal
// can be checked against a known place.
struct JournalTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.program.Start();
        g.ShowTestAge(std::vector<NodeRow>(3, NodeRow{"library", {{1, 0, 0, kFullSize, kFullSize}}}));
        // ShowTestAge leaves node 0 on show. Moving to node 2 lets a test tell a kept place from a
        // restart at the first node.
        g.game().ShowNode(2);
        // Tests compare the whole trace or its front, so the lines from starting up must be gone.
        g.trace.clear();
    }
    JournalViewer& j() { return g.journal(); }
    void Next() { g.Click(j().window, j().nextButton()); }
    void Previous() { g.Click(j().window, j().previousButton()); }
    // Which page buttons show: "<" previous, ">" next.
    std::string Buttons() {
        // The std::string around the first part is needed, as two plain literals can't be joined
        // with +.
        return std::string(j().previousButton().visible ? "<" : "") + (j().nextButton().visible ? ">" : "");
    }
};

TEST_F(JournalTest, OpensOnPageOneInItsOwnWindow) {
    // The code's last digit picks the journal, and the trace gives journal then page: 992 opens
    // with "journal 2 1".
    g.game().Dispatch(992);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden game", "shown journal", "journal 2 1"}));
    EXPECT_FALSE(g.game().window.Visible());
    EXPECT_EQ(j().window.caption, "The Journals");
    // Sizes are in twips, 15 to a pixel, so 780 pixels make 11700.
    EXPECT_EQ(j().pagePicture().width, 780 * 15);
    EXPECT_EQ(Buttons(), ">");
    const ScreenSize screen = g.system.Screen();
    EXPECT_EQ(j().window.top, (screen.height - 8130) / 2 - 200);
    EXPECT_EQ(j().window.left, (screen.width - 11760) / 2);
}

TEST_F(JournalTest, TwoPagesShowOneButtonAtATime) {
    g.game().Dispatch(992);
    g.trace.clear();
    Next();
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/PageTurn.wav", "journal 2 2"}));
    EXPECT_EQ(Buttons(), "<");
    Previous();
    EXPECT_EQ(g.Last(), "journal 2 1");
    EXPECT_EQ(Buttons(), ">");
    Previous();  // hidden: nothing there to click
    EXPECT_EQ(g.Last(), "journal 2 1");
}

TEST_F(JournalTest, EightPagesShowBothButtonsBetweenTheEnds) {
    g.game().Dispatch(994);
    // Opening has already shown page 1, so seven clicks reach page 8.
    for (int page = 2; page <= 8; ++page) {
        Next();
        EXPECT_EQ(g.Last(), "journal 4 " + std::to_string(page));
        EXPECT_EQ(Buttons(), page < 8 ? "<>" : "<");
    }
    EXPECT_EQ(j().currentPage(), 8);
    EXPECT_EQ(j().pageCount(), 8);
}

TEST_F(JournalTest, LeavingReturnsToTheGameAsItWasAndReopeningStartsAtPageOne) {
    for (bool viaCloseBox : {false, true}) {
        SCOPED_TRACE(viaCloseBox);
        g.game().Dispatch(991);
        // Moves off page one, so that "journal 1 1" after reopening shows a fresh start.
        Next();
        Next();
        g.trace.clear();
        if (viaCloseBox) {
            j().window.DeliverClose();
        } else {
            g.Click(j().window, j().leaveButton());
        }
        EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden journal", "shown game"}));
        EXPECT_EQ(g.NodeOnShow(), 2);
        EXPECT_TRUE(g.presenter().hotspots()[0]->visible);
        g.game().Dispatch(991);
        EXPECT_EQ(g.Last(), "journal 1 1");
        EXPECT_EQ(Buttons(), ">");
        // Puts the game window back for the next pass of the loop.
        g.Click(j().window, j().leaveButton());
    }
}

TEST_F(JournalTest, TheWindowManagersFocusDoesNotTurnBackThePage) {
    g.game().Dispatch(993);
    Next();
    j().window.DeliverKeyboardLost();
    // Coming back to the front must not act like opening, which would show page 1 again.
    j().window.DeliverActivate();
    EXPECT_EQ(j().currentPage(), 2);
    EXPECT_EQ(g.Last(), "journal 3 2");
}

TEST_F(JournalTest, TheLastTwoJournalsHaveTheirOwnMusic) {
    g.game().Dispatch(995);
    EXPECT_EQ(g.trace.front(), "music Sound/NoirasJournal.mp3");
    EXPECT_FALSE(g.state()[Flag::FinalJournalRead]);
    g.Click(j().window, j().leaveButton());
    // Without this, front() would still be the first journal's music line.
    g.trace.clear();
    g.game().Dispatch(996);
    EXPECT_EQ(g.trace.front(), "music Sound/FinalJournal.mp3");
    EXPECT_TRUE(g.state()[Flag::FinalJournalRead]);
    EXPECT_EQ(g.Last(), "journal 6 1");
}

TEST_F(JournalTest, SSwitchesSoundAndTheMusicStartsAgain) {
    g.game().Dispatch(995);
    g.trace.clear();
    j().window.DeliverKeyDown(vk::kS, false);
    j().window.DeliverKeyDown(vk::kS, true);  // every key-down counts here
    // The first key-down halts the music and the repeat starts it again. If repeats were ignored,
    // only "halt" would be traced.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt", "music Sound/NoirasJournal.mp3"}));
    EXPECT_EQ(j().currentPage(), 1);
}

}  // namespace
}  // namespace vaskar
