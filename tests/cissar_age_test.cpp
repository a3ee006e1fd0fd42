// The Cissar age as a player walks it: the lift down and up, the keypad that
// opens the safe, the room and safe that follow cissarSwitch, journal 3, and
// the book home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ages/builders.h"
#include "tests/age_test.h"

namespace vaskar {
namespace {

// The keypad's keys: key k lies in the left column when k is even, the right
// when odd, in row k / 2 from the top; the bar lies below them.
constexpr int kRow1Left = 0, kRow1Right = 1, kRow2Left = 2, kRow2Right = 3;
constexpr int kRow3Left = 4, kRow3Right = 5, kRow4Left = 6, kRow4Right = 7, kBar = 8;
const std::vector<int> kCombination{kRow1Right, kRow1Left,  kRow3Left,  kRow2Left,
                                    kRow4Left,  kRow3Right, kRow2Right, kRow4Right};

struct CissarAgeTest : test::AgeTest {
    void SetUp() override {
        g.StartGame();
        LinkIn();
    }
    // Through the library's book 4 and the picture on its linking page.
    void LinkIn() {
        g.game().Dispatch(27);
        g.trace.clear();
        g.ClickHotspot(1);
    }
    int VisibleHotspots() {
        int n = 0;
        for (const Control* h : g.presenter().hotspots()) n += h->visible ? 1 : 0;
        return n;
    }
    // Presses keypad keys (or the bar) by their place on the keypad picture,
    // and says where each led.
    std::vector<int> Press(const std::vector<int>& keys) {
        constexpr int kRowTop[] = {0, 720, 1440, 2040};
        const Control& scene = g.presenter().scenePicture();
        std::vector<int> seen;
        for (int k : keys) {
            const int x = k == kBar ? 780 : (k % 2 == 0 ? 300 : 1260);
            const int y = k == kBar ? 2910 : kRowTop[k / 2] + 300;
            g.ClickAt(g.game().window, scene.left + x, scene.top + y);
            seen.push_back(g.NodeOnShow());
        }
        return seen;
    }
    // From the room (flag off): the safe, its keypad, the eight keys, the bar.
    void OpenTheSafe() {
        GoTo(6);
        Walk({0, 2, 1});
        Press(kCombination);
        Press({kBar});
    }
    std::int16_t Switch() { return g.state().Word(Flag::CissarSafeOpen); }
};

TEST_F(CissarAgeTest, BookFourLinksToTheDomeWithItsMusic) {
    EXPECT_EQ(g.trace,
              (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Cissar.mp3", "node 0 cissarstart"}));
    EXPECT_EQ(g.tables().agePrefix, "cissar");
    EXPECT_EQ(VisibleHotspots(), 1);
    EXPECT_EQ(g.presenter().hotspots()[0]->width, 6855) << "the whole dome and a little beyond";
    EXPECT_EQ(Walk({0, 0}), (std::vector<int>{1, 2}));
}

TEST_F(CissarAgeTest, EveryPictureIsThereAtItsSize) {
    const struct {
        int node;
        const char* picture;
        int width, height;  // pixels
        // clang-format off
    } nodes[] = {
        {0, "cissarstart", 452, 207},      {1, "cissarelevator1", 360, 288}, {2, "cissarelevator2", 360, 288},
        {3, "cissarcontrols1", 360, 288},  {4, "cissarcontrols2", 344, 288}, {5, "cissarelevator5", 360, 288},
        {6, "cissarenterroom", 360, 270},  {7, "cissarsideroom1", 360, 270}, {8, "cissarsideroom2", 360, 270},
        {9, "cissarjournal", 360, 270},    {10, "cissarwindow", 572, 288},   {11, "cissarsafe1", 360, 270},
        {12, "cissarsafeopen", 360, 270},  {13, "cissarlinkimage", 360, 270}, {14, "cissarpuz1", 128, 209},
        {15, "cissarpuz2", 128, 209},      {16, "cissarpuz3", 128, 209},     {17, "cissarpuz4", 128, 209},
        {18, "cissarpuz5", 128, 209},      {19, "cissarpuz6", 128, 209},     {20, "cissarpuz7", 128, 209},
        {21, "cissarpuz8", 128, 209},      {22, "cissarpuz9", 128, 209},
    };
    // clang-format on
    ASSERT_EQ(g.tables().nodeTable.size(), std::size(nodes));
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.picture);
        GoTo(n.node);
        EXPECT_EQ(g.Last(), "node " + std::to_string(n.node) + " " + n.picture);
        EXPECT_EQ(g.presenter().scenePicture().width, n.width * 15);
        EXPECT_EQ(g.presenter().scenePicture().height, n.height * 15);
    }
    // The lift's frames, all 360 x 288.
    for (int code : {950, 951}) {
        g.game().Dispatch(static_cast<std::int16_t>(code));
        for (int k = 0; k < 3; ++k) {
            g.system.Advance(1000);
            EXPECT_EQ(g.presenter().scenePicture().width, 360 * 15) << g.Last();
            EXPECT_EQ(g.presenter().scenePicture().height, 288 * 15) << g.Last();
        }
        g.system.Advance(1000);
    }
    EXPECT_TRUE(g.system.Messages().empty()) << "no picture is missing";
}

TEST_F(CissarAgeTest, TheLiftRidesDownAndUp) {
    EXPECT_EQ(Walk({0, 0, 0}), (std::vector<int>{1, 2, 3}));
    const struct {
        std::vector<std::string> frames;
        std::string arrival;
        int hotspots;
        int panel;  // the click that opens the panel on arrival
        // clang-format off
    } rides[] = {
        {{"frame 0 0 cissarelevator2", "frame 0 1 cissarelevator3", "frame 0 2 cissarelevator4"},
         "node 5 cissarelevator5", 2, 4},
        {{"frame 1 0 cissarelevator5", "frame 1 1 cissarelevator4", "frame 1 2 cissarelevator3"},
         "node 2 cissarelevator2", 1, 3},
    };
    // clang-format on
    for (const auto& ride : rides) {
        SCOPED_TRACE(ride.arrival);
        g.trace.clear();
        g.ClickHotspot(0);  // the lit button
        EXPECT_EQ(VisibleHotspots(), 0);
        g.system.Advance(999);
        EXPECT_TRUE(g.trace.empty()) << "the panel stays a second";
        std::vector<std::string> expected;
        for (const std::string& frame : ride.frames) {
            g.system.Advance(1000);
            expected.push_back(frame);
            EXPECT_EQ(g.trace, expected);
            EXPECT_EQ(VisibleHotspots(), 0);
        }
        g.system.Advance(1000);
        expected.push_back(ride.arrival);
        EXPECT_EQ(g.trace, expected);
        EXPECT_EQ(VisibleHotspots(), ride.hotspots);
        EXPECT_EQ(Click(0), ride.panel);
    }
    GoTo(5);
    EXPECT_EQ(Walk({1, 0}), (std::vector<int>{6, 7})) << "the doorway leads into the room, safe closed";
    EXPECT_EQ(g.sound.music, "Sound/Cissar.mp3") << "the lift leaves the music alone";
}

TEST_F(CissarAgeTest, TheKeypadWantsItsEightKeysInOrder) {
    const struct {
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } cases[] = {
        {kCombination, {15, 16, 17, 18, 19, 20, 21, 22}},
        {{kRow1Right, kRow1Right}, {15, 14}},  // a key whose symbol is gone starts over
        {{kRow1Left}, {14}},
        {{kRow1Right, kRow1Left, kRow3Left, kRow2Left, kRow4Left, kRow3Right, kRow2Right, kRow1Left},
         {15, 16, 17, 18, 19, 20, 21, 14}},  // a wrong key on the last one
        {{kRow1Right, kRow1Left, kRow2Left}, {15, 16, 14}},
        {{kRow1Right, kRow1Left, kRow3Left, kRow2Left, kRow4Left, kRow4Right}, {15, 16, 17, 18, 19, 14}},
        {{kRow1Right, kRow4Right, kRow1Right, kRow1Left}, {15, 14, 15, 16}},
    };
    // clang-format on
    for (const auto& c : cases) {
        GoTo(14);
        EXPECT_EQ(Press(c.clicks), c.nodes);
        EXPECT_EQ(Switch(), kFalse);
    }
    // The bar leaves for the closed safe from every keypad picture but the last.
    for (int node = 14; node <= 21; ++node) {
        GoTo(node);
        EXPECT_EQ(VisibleHotspots(), 9);
        EXPECT_EQ(Press({kBar}), std::vector<int>{11}) << node;
    }
    GoTo(22);
    EXPECT_EQ(VisibleHotspots(), 1) << "only the bar";
}

TEST_F(CissarAgeTest, SolvingTheKeypadOpensTheSafe) {
    GoTo(6);
    EXPECT_EQ(Walk({0, 2, 1}), (std::vector<int>{7, 11, 14}));
    Press(kCombination);
    EXPECT_EQ(Press({kBar}), std::vector<int>{12});
    EXPECT_EQ(Switch(), kTrue);
}

TEST_F(CissarAgeTest, RoomAndSafeFollowTheFlag) {
    // From the room's entrance: safe and back, journal and back, window and
    // back, safe again; on the closed safe and the open one the same clicks.
    const std::vector<int> clicks{0, 2, 0, 0, 0, 1, 0, 2};
    const struct {
        bool open;
        std::vector<int> nodes;
    } cases[] = {
        {false, {7, 11, 7, 9, 7, 10, 7, 11}},
        {true, {8, 12, 8, 9, 8, 10, 8, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        if (c.open) OpenTheSafe();
        GoTo(6);
        EXPECT_EQ(Walk(clicks), c.nodes);
        EXPECT_EQ(Switch(), c.open ? kTrue : kFalse) << "walking about leaves the flag alone";
    }
    EXPECT_EQ(Walk({1, 0}), (std::vector<int>{13, 12})) << "the book's page and back to the safe";
}

TEST_F(CissarAgeTest, JournalThreeLiesOnTheFloor) {
    GoTo(9);
    g.trace.clear();
    g.ClickHotspot(1);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden game", "shown journal", "journal 3 1"}));
    g.Click(g.journal().window, g.journal().leaveButton());
    EXPECT_EQ(g.NodeOnShow(), 9);
    EXPECT_TRUE(g.game().window.Visible());
    EXPECT_EQ(g.sound.music, "Sound/Cissar.mp3");
}

TEST_F(CissarAgeTest, TheBookLeadsHomeAndTheSafeClosesBehind) {
    OpenTheSafe();
    EXPECT_EQ(Click(1), 13);
    g.trace.clear();
    EXPECT_EQ(Click(1), 17);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                 "node 17 vaskarlibrary"}));
    EXPECT_EQ(Switch(), kFalse);
    LinkIn();
    EXPECT_EQ(g.NodeOnShow(), 0);
    GoTo(6);
    EXPECT_EQ(Walk({0, 2}), (std::vector<int>{7, 11})) << "the keypad must be solved again";
}

TEST_F(CissarAgeTest, TheBuilderFillsOnlyItsTables) {
    g.tables().dialogueTable.resize(5);
    BuildCissarAge(g.tables());
    EXPECT_EQ(g.tables().dialogueTable.size(), 5u);
    EXPECT_EQ(g.tables().nodeTable.size(), 23u);
    EXPECT_EQ(g.tables().animationTable.size(), 2u);
    for (const SceneNode& node : g.tables().nodeTable) EXPECT_EQ(node.soundNumber, 0) << node.pictureName;
    for (const AnimationSequence& s : g.tables().animationTable) {
        for (std::int16_t sound : s.frameSound) EXPECT_EQ(sound, 0);
    }
}

}  // namespace
}  // namespace vaskar
