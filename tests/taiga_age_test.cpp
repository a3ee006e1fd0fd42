// The Taiga age as a player walks it: the shore, the gauge panel that puts
// the fire out, the ladder and its music, the room that follows taigaSwitch,
// journal 4, the shelf and the book home.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ages/builders.h"
#include "tests/age_test.h"

namespace vaskar {
namespace {

struct TaigaAgeTest : test::AgeTest {
    void SetUp() override {
        g.StartGame();
        LinkIn();
    }
    // Through the library's book 1 and the picture on its linking page.
    void LinkIn() {
        g.game().Dispatch(24);
        g.trace.clear();
        g.ClickHotspot(1);
    }
    int VisibleHotspots() {
        int n = 0;
        for (const Control* h : g.presenter().hotspots()) n += h->visible ? 1 : 0;
        return n;
    }
    // A click on the scene picture, in twips from its top-left corner.
    void ClickScene(int x, int y) {
        const Control& scene = g.presenter().scenePicture();
        g.ClickAt(g.game().window, scene.left + x, scene.top + y);
    }
    // From the shore's first view to the gauge panel, then lower-left and
    // upper-right, and the sequence's two seconds: the fire is out.
    void PutTheFireOut() {
        GoTo(1);
        Walk({0, 1, 0, 1, 2, 0, 2});
        g.system.Advance(2000);
    }
    std::int16_t Switch() { return g.state().Word(Flag::TaigaStaffGlowing); }
};

TEST_F(TaigaAgeTest, BookOneLinksToTheSeaWithItsMusic) {
    EXPECT_EQ(g.trace,
              (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Tiaga.mp3", "node 0 taigastart"}));
    EXPECT_EQ(g.tables().agePrefix, "taiga");
    EXPECT_EQ(VisibleHotspots(), 1);
    EXPECT_EQ(Click(0), 1);
}

TEST_F(TaigaAgeTest, EveryPictureIsThereAtItsSize) {
    // clang-format off
    const char* const standard[] = {
        "taigastart",  "taigastart1", "taigastart2",      "taigafire",   "taigastart3", "taigacage1",
        "taigacage2",  "",            "taigalookback",    "taigaconsole", "",           "",
        "",            "",            "",                 "taigafireoff", "taigafiremachine", "taigaladder",
        "taigahole",   "taigamain1",  "taigamain2",       "taigastaff1", "taigastaff2", "taigabed",
        "taigajournal", "taigashelf", "taigashelf1",      "taigadeadlink", "taigashelf2", "vaskarlinkimage",
        "taigashelf3", "taigashelf4", "taigablankbook",
    };
    // clang-format on
    const struct {
        int node;
        const char* picture;
        int width, height;  // pixels
    } others[] = {
        {7, "taigasketch", 400, 428}, {10, "taigaac", 498, 321}, {11, "taigaab", 498, 321},
        {12, "taigabc", 498, 321},    {13, "taigaaa", 498, 321}, {14, "taigacc", 498, 321},
    };
    struct Expected {
        std::string picture;
        int width = 360, height = 288;
    };
    std::vector<Expected> nodes;
    for (const char* picture : standard) nodes.push_back({picture});
    for (const auto& o : others) nodes[static_cast<std::size_t>(o.node)] = {o.picture, o.width, o.height};
    ASSERT_EQ(g.tables().nodeTable.size(), nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        SCOPED_TRACE(nodes[n].picture);
        GoTo(static_cast<int>(n));
        EXPECT_EQ(g.Last(), "node " + std::to_string(n) + " " + nodes[n].picture);
        EXPECT_EQ(g.presenter().scenePicture().width, nodes[n].width * 15);
        EXPECT_EQ(g.presenter().scenePicture().height, nodes[n].height * 15);
    }
    g.game().Dispatch(950);
    g.system.Advance(1000);
    EXPECT_EQ(g.Last(), "frame 0 0 taigabb");
    EXPECT_EQ(g.presenter().scenePicture().width, 498 * 15);
    EXPECT_EQ(g.presenter().scenePicture().height, 321 * 15);
    EXPECT_TRUE(g.system.Messages().empty()) << "no picture is missing";
}

TEST_F(TaigaAgeTest, TheShoreLeadsToTheCageAndTheConsole) {
    const struct {
        int from;
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } walks[] = {
        {0, {0, 0, 0, 0}, {1, 2, 3, 2}},           // to the fire and back
        {1, {1}, {0}},                             // back out to sea
        {2, {1, 1, 1, 1, 0}, {4, 5, 6, 7, 6}},     // the cage, the paper, the sketch
        {6, {0, 0}, {5, 8}},
        {2, {2}, {1}},
        {4, {0, 0, 0, 1}, {8, 3, 2, 4}},           // look back: the fire, the console
        {8, {1, 1, 0, 1}, {9, 3, 2, 4}},           // the console: the fire behind it
        {8, {1, 0}, {9, 4}},
        {8, {2}, {4}},
        {9, {2}, {10}},                            // the gauges open at ac
    };
    // clang-format on
    for (const auto& w : walks) {
        SCOPED_TRACE(w.from);
        GoTo(w.from);
        EXPECT_EQ(Walk(w.clicks), w.nodes);
    }
}

TEST_F(TaigaAgeTest, TheGaugeButtonsMoveThePointers) {
    // Upper buttons move a pointer towards a, lower ones towards c; a button
    // exists only where its move leads somewhere. Where there is none the
    // click does nothing.
    constexpr int kNone = -1, kSolved = -2;
    const struct {
        int node;
        int upperLeft, lowerLeft, upperRight, lowerRight;
        // clang-format off
    } states[] = {
        {10, kNone, 12, 11, kNone},    // ac
        {11, kNone, kSolved, 13, 10},  // ab
        {12, 10, 14, kSolved, kNone},  // bc
        {13, kNone, kNone, kNone, 11}, // aa
        {14, 12, kNone, kNone, kNone}, // cc
    };
    // clang-format on
    const struct { int x, y; } buttons[] = {{300, 1600}, {300, 3000}, {7000, 1600}, {7000, 3000}};
    for (const auto& s : states) {
        const int results[] = {s.upperLeft, s.lowerLeft, s.upperRight, s.lowerRight};
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE(std::to_string(s.node) + " button " + std::to_string(b));
            GoTo(s.node);
            g.trace.clear();
            ClickScene(buttons[b].x, buttons[b].y);
            if (results[b] == kSolved) {
                EXPECT_EQ(VisibleHotspots(), 0);
                EXPECT_TRUE(g.trace.empty()) << "the panel stays a second";
                g.system.Advance(1000);
                EXPECT_EQ(g.trace, (std::vector<std::string>{"frame 0 0 taigabb"}));
                g.system.Advance(1000);
                EXPECT_EQ(g.trace, (std::vector<std::string>{"frame 0 0 taigabb", "node 15 taigafireoff"}));
                EXPECT_EQ(VisibleHotspots(), 1);
            } else if (results[b] == kNone) {
                EXPECT_TRUE(g.trace.empty());
                EXPECT_EQ(g.NodeOnShow(), s.node);
            } else {
                EXPECT_EQ(g.NodeOnShow(), results[b]);
            }
        }
        GoTo(s.node);
        int buttonsThere = 0;
        for (int r : results) buttonsThere += r == kNone ? 0 : 1;
        EXPECT_EQ(VisibleHotspots(), buttonsThere) << "no way back to the console";
    }
}

TEST_F(TaigaAgeTest, BothShortestWaysPutTheFireOut) {
    for (const std::vector<int>& clicks : {std::vector<int>{0, 2}, std::vector<int>{1, 0}}) {
        GoTo(9);
        EXPECT_EQ(Click(2), 10);
        Walk(clicks);
        g.system.Advance(2000);
        EXPECT_EQ(g.NodeOnShow(), 15);
    }
}

TEST_F(TaigaAgeTest, TheLadderChangesTheMusicAndLeadsIntoTheRoom) {
    PutTheFireOut();
    ASSERT_EQ(g.NodeOnShow(), 15);
    EXPECT_EQ(Walk({0, 0}), (std::vector<int>{16, 17}));
    g.trace.clear();
    EXPECT_EQ(Click(0), 18);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Kaastor.mp3", "node 18 taigahole"}));
    EXPECT_EQ(Click(0), 19);
}

TEST_F(TaigaAgeTest, TheStaffSwitchesTheRoom) {
    // From the foot of the shaft, one case after the other: clicks, the rooms
    // and close-ups they show, and the flag afterwards.
    const struct {
        std::vector<int> clicks;
        std::vector<int> nodes;
        std::int16_t after;
        // clang-format off
    } cases[] = {
        {{0, 2, 0}, {19, 21, 19}, kFalse},          // leaving the staff keeps the room
        {{0, 2, 1}, {19, 21, 20}, kTrue},           // the glowing staff: room two
        {{0, 2, 0}, {20, 22, 20}, kTrue},           // room two's close-up, left alone
        {{0, 2, 1}, {20, 22, 19}, kFalse},          // the dark staff: room one
        {{0, 2, 1, 2, 1}, {19, 21, 20, 22, 19}, kFalse},
    };
    // clang-format on
    for (const auto& c : cases) {
        GoTo(18);
        EXPECT_EQ(Walk(c.clicks), c.nodes);
        EXPECT_EQ(Switch(), c.after);
    }
}

TEST_F(TaigaAgeTest, BedShelfAndStaffLeadBackToTheRoomAsItIs) {
    const struct {
        bool switched;
        int room, staff;
    } cases[] = {{false, 19, 21}, {true, 20, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        if (c.switched) {
            GoTo(21);
            Click(1);
        }
        GoTo(c.room);
        EXPECT_EQ(Walk({1, 0, 0, 0, 2, 0}), (std::vector<int>{23, c.room, 25, c.room, c.staff, c.room}));
        EXPECT_EQ(Switch(), c.switched ? kTrue : kFalse);
    }
}

TEST_F(TaigaAgeTest, TheShelfsFourCloseUps) {
    const struct {
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } walks[] = {
        {{1, 1, 0, 0}, {26, 27, 26, 25}},  // the blue book and its dead link
        {{2, 0}, {28, 25}},                // the green book
        {{3, 0}, {30, 25}},                // the orb
        {{4, 1, 0, 0}, {31, 32, 31, 25}},  // the brown book and its blank page
        {{2, 1, 0, 0}, {28, 29, 28, 25}},  // the green book's page, by its margin
    };
    // clang-format on
    for (const auto& w : walks) {
        GoTo(25);
        EXPECT_EQ(Walk(w.clicks), w.nodes);
    }
}

TEST_F(TaigaAgeTest, JournalFourLiesOnTheBed) {
    GoTo(19);
    EXPECT_EQ(Walk({1, 1}), (std::vector<int>{23, 24}));
    g.trace.clear();
    g.ClickHotspot(1);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden game", "shown journal", "journal 4 1"}));
    g.Click(g.journal().window, g.journal().leaveButton());
    EXPECT_EQ(g.NodeOnShow(), 24);
    EXPECT_TRUE(g.game().window.Visible());
    EXPECT_EQ(g.sound.music, "Sound/Tiaga.mp3") << "the journal leaves the music alone";
    EXPECT_EQ(Click(0), 23);
}

TEST_F(TaigaAgeTest, TheGreenBookLinksHomeAndTheRoomIsKeptForTheNextVisit) {
    GoTo(21);
    Click(1);
    ASSERT_EQ(Switch(), kTrue);
    GoTo(25);
    EXPECT_EQ(Walk({2, 1}), (std::vector<int>{28, 29}));
    g.trace.clear();
    EXPECT_EQ(Click(1), 17);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                 "node 17 vaskarlibrary"}));
    EXPECT_EQ(Switch(), kTrue) << "going home leaves taigaSwitch alone";

    LinkIn();
    EXPECT_EQ(g.NodeOnShow(), 0);
    GoTo(9);
    EXPECT_EQ(Click(2), 10) << "the fire burns again and the panel opens at ac";
    Walk({0, 2});
    g.system.Advance(2000);
    EXPECT_EQ(Walk({0, 0, 0, 0}), (std::vector<int>{16, 17, 18, 20})) << "the room as it was left";
}

TEST_F(TaigaAgeTest, NoWayLeadsBackUpOnceTheFireIsOut) {
    std::set<int> reached{15};
    std::vector<int> todo{15};
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        const SceneNode& node = g.tables().nodeTable[static_cast<std::size_t>(n)];
        for (int i = 0; i <= node.lastHotspot; ++i) {
            int target = node.target[static_cast<std::size_t>(i)];
            if (target == 933) target = 18;  // the ladder
            if (target == 916 || target == 917) {
                for (int room : {19, 20}) {
                    if (reached.insert(room).second) todo.push_back(room);
                }
                continue;
            }
            if (target >= 900) continue;  // journal 4 and the link home
            if (reached.insert(target).second) todo.push_back(target);
        }
    }
    EXPECT_EQ(*reached.begin(), 15);
    EXPECT_EQ(reached.size(), 18u) << "nodes 15 to 32";
}

TEST_F(TaigaAgeTest, TheBuilderFillsOnlyItsTables) {
    g.tables().dialogueTable.resize(5);
    BuildTaigaAge(g.tables());
    EXPECT_EQ(g.tables().dialogueTable.size(), 5u);
    EXPECT_EQ(g.tables().nodeTable.size(), 33u);
    ASSERT_EQ(g.tables().animationTable.size(), 1u);
    EXPECT_EQ(g.tables().animationTable[0].frameSound[0], 0);
    for (const SceneNode& node : g.tables().nodeTable) EXPECT_EQ(node.soundNumber, 0) << node.pictureName;
}

}  // namespace
}  // namespace vaskar
