// The Storeroom age as a player opens it: the link in from the sixth book,
// the four-symbol lock with its door clicks, the room, the key and the three
// pairs of pictures hasKey picks, the Amerak book to game over, and the black
// book on to Elanif.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ages/builders.h"
#include "tests/age_test.h"

namespace vaskar {
namespace {

// Plays the age through the harness g and compares the node numbers each click leads to, and the
// lines gathered in g.trace, with expected lists. SetUp starts a game and links in through the
// library. The tests then jump to a node with GoTo and go on by Click or ClickCorner. The key flag
// lasts for the rest of a test, so cases without the key run before TakeTheKey. Two tests look at
// the node table itself, one to follow its targets from the door and one to build it again.
const std::string kDoorClick = "effect Sound/DoorClick.wav";

struct StoreAgeTest : test::AgeTest {
    void SetUp() override {
        g.StartGame();
        g.game().Dispatch(29);  // the sixth book's linking page in the library
        // Cleared between the library page and the click on its picture, so that the first test
        // can compare the whole trace with the arrival's three lines.
        g.trace.clear();
        g.ClickHotspot(1);  // its picture: 906
    }
    // Counts whole trace lines equal to kDoorClick since the trace was last cleared, so a caller
    // clears it just before the presses it wants counted.
    long DoorClicks() const { return std::count(g.trace.begin(), g.trace.end(), kDoorClick); }
    // The key on the left shelf's bottom board, taken by clicks.
    void TakeTheKey() {
        // A failed ASSERT here leaves only this helper, and the calling test runs on.
        // WalksOfTheRoom therefore checks the flag itself afterwards. On success the player stands
        // at node 38.
        GoTo(18);
        ASSERT_EQ(Click(1), 20);
        ASSERT_EQ(Click(1), 38);
    }
};

TEST_F(StoreAgeTest, TheSixthBookLinksInAndTheSmallBookLinksHome) {
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Storeroom.mp3",
                                                 "node 0 storestart"}));
    EXPECT_EQ(g.program.sound.currentMusic(), 8);
    EXPECT_EQ(g.tables().agePrefix, "store");
    EXPECT_EQ(g.tables().nodeTable.size(), 41u);

    EXPECT_EQ(Click(1), 1);
    EXPECT_EQ(g.Last(), "node 1 vaskarlinkimage");
    EXPECT_EQ(ClickCorner(0), 0);
    // The corner click has just closed the book, so it is opened again before its picture, hotspot
    // 1 of node 1, is clicked for the link home.
    EXPECT_EQ(Click(1), 1);
    g.trace.clear();
    EXPECT_EQ(Click(1), 17);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                 "node 17 vaskarlibrary"}));
}

TEST_F(StoreAgeTest, TheCaveTheDoorAndTheNote) {
    const struct {
        int from;
        std::vector<int> clicks;
        std::vector<int> nodes;
    } walks[] = {
        {0, {0, 0}, {2, 0}},
        {2, {2, 0, 1, 0}, {40, 2, 3, 2}},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.from);
        GoTo(w.from);
        std::vector<int> seen;
        // Each click starts from the node the one before led to. From node 2, hotspot 2 leads to
        // 40, 0 back to 2, 1 to 3 and 0 back to 2.
        for (int i : w.clicks) seen.push_back(ClickCorner(i));
        EXPECT_EQ(seen, w.nodes);
    }
    // The whole-picture regions of nodes 0 and 2 begin 85 twips, that of
    // node 3 70 twips, left of the picture, and answer there.
    const struct { int node, outside, leadsTo; } edges[] = {{0, -85, 2}, {2, -85, 0}, {3, -70, 2}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.node);
        GoTo(e.node);
        EXPECT_EQ(g.presenter().hotspots()[0]->left, g.presenter().scenePicture().left + e.outside);
        // 40 twips left of the picture lies inside both the 85 and the 70 twip margins, so the
        // click can be answered only because the region is wider than the picture.
        EXPECT_EQ(ClickPicture(-40, 2000), e.leadsTo);
    }
}

// The node number itself holds the progress: it is 4 plus the right presses so far. 1, 1, 2 leads
// to 5, 6, 7; a wrong fourth press falls back to 4, and the sixth right one reaches 10, the open
// door.
TEST_F(StoreAgeTest, ThePanelOpensToOneOneTwoThreeThreeFourAndEveryPressClicks) {
    // Presses on the panel (hotspot 0 its surroundings, 1 to 4 the buttons
    // from left to right), each attempt begun from the lock view.
    const struct {
        std::vector<int> presses;
        std::vector<int> nodes;
        // clang-format off
    } attempts[] = {
        {{1, 1, 2, 3, 3, 4}, {5, 6, 7, 8, 9, 10}},
        {{1, 1, 1}, {5, 6, 4}},
        {{1, 1, 1, 1}, {5, 6, 4, 5}},  // a wrong press is no first press
        {{2, 3, 4}, {4, 4, 4}},
        {{1, 2}, {5, 4}},
        {{1, 1, 2, 2}, {5, 6, 7, 4}},
        {{1, 1, 2, 3, 4}, {5, 6, 7, 8, 4}},
        {{1, 1, 2, 3, 3, 3}, {5, 6, 7, 8, 9, 4}},
        {{1, 1, 2, 3, 3, 1}, {5, 6, 7, 8, 9, 4}},
        {{1, 1, 2, 0}, {5, 6, 7, 3}},
        {{1, 1, 2, 3, 3, 0}, {5, 6, 7, 8, 9, 3}},
        {{0}, {3}},
    };
    // clang-format on
    for (const auto& a : attempts) {
        SCOPED_TRACE(testing::PrintToString(a.presses));
        GoTo(3);
        g.trace.clear();
        // Opening the panel from the lock view must leave the node line alone in the trace,
        // although a wrong press that leads to the same node 4 does click.
        ASSERT_EQ(Click(1), 4);
        EXPECT_EQ(g.trace, (std::vector<std::string>{"node 4 storesolvelock"})) << "the panel opens silently";
        // Drops the line of the opening, so that only the presses are counted below.
        g.trace.clear();
        std::vector<int> seen;
        for (int i : a.presses) seen.push_back(i == 0 ? ClickCorner(0) : Click(i));
        EXPECT_EQ(seen, a.nodes);
        // Every press that stays on the panel or opens the door clicks once, right or wrong; only
        // stepping back to node 3 is silent. For 1, 1, 2, 0 the nodes are 5, 6, 7, 3, which makes
        // three clicks.
        EXPECT_EQ(DoorClicks(), std::count_if(a.nodes.begin(), a.nodes.end(), [](int n) { return n != 3; }));
    }
    // Back at the lock, the panel starts from the beginning again.
    GoTo(3);
    EXPECT_EQ(Click(1), 4);
    EXPECT_EQ(Click(1), 5);
    EXPECT_EQ(ClickCorner(0), 3);
    EXPECT_EQ(Click(1), 4);
    // One right press was made before stepping back. Had it been remembered, this press would lead
    // to 6 and not to 5.
    EXPECT_EQ(Click(1), 5);
}

TEST_F(StoreAgeTest, WalksOfTheRoom) {
    const struct {
        bool withKey;
        int from;
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } walks[] = {
        // Before the key is taken.
        {false, 10, {0}, {11}},
        {false, 11, {0, 1, 0, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 0},
         {12, 13, 14, 15, 30, 31, 30, 32, 33, 34, 33, 32, 30, 15}},  // the island picture, the table, its books
        {false, 11, {1, 2, 0, 0, 2, 0, 0, 2, 1, 0, 2, 0, 3, 1},
         {15, 29, 22, 23, 24, 23, 21, 25, 26, 25, 27, 25, 28, 11}},  // round the back shelf
        {false, 14, {0, 1, 1, 1, 2, 0, 1, 0, 0}, {17, 21, 23, 22, 21, 22, 18, 19, 21}},
        {false, 19, {1, 0, 2}, {14, 17, 14}},
        {false, 19, {2, 2}, {18, 21}},
        {false, 18, {1, 0}, {20, 18}},
        {false, 15, {0, 1, 0}, {16, 17, 18}},
        {false, 16, {0}, {12}},
        {false, 28, {2, 1, 0}, {29, 25, 22}},
        {false, 28, {0}, {25}},
        // After.
        {true, 15, {0, 1, 0, 1, 0, 0}, {35, 17, 37, 38, 37, 19}},
        {true, 35, {0}, {12}},
        {true, 21, {0, 1, 2}, {36, 37, 21}},
        {true, 36, {0}, {23}},
    };
    // clang-format on
    for (const auto& w : walks) {
        SCOPED_TRACE(testing::Message() << "from " << w.from << (w.withKey ? " with the key" : ""));
        // The key cannot be put back within a test, so it is taken at the first row that needs it
        // and the later rows share it. TakeTheKey ends at node 38, which is why GoTo comes after
        // it.
        if (w.withKey && !g.state()[Flag::HasKey]) TakeTheKey();
        // Stops the test if a row without the key is placed after one with it, or if taking the
        // key failed, since the rows that follow would then compare the wrong nodes.
        ASSERT_EQ(g.state()[Flag::HasKey], w.withKey) << "the walks without the key come first";
        GoTo(w.from);
        std::vector<int> seen;
        for (int i : w.clicks) seen.push_back(ClickCorner(i));
        // The same click may lead elsewhere once the key is taken: hotspot 0 of node 15 goes to 16
        // before and to 35 after, and hotspot 0 of node 21 to 22 before and to 36 after.
        EXPECT_EQ(seen, w.nodes);
    }
}

TEST_F(StoreAgeTest, TheKeyPicksThreePairsOfPictures) {
    const struct {
        int node, hotspot;
        const char* before;
        const char* after;
        // clang-format off
    } asks[] = {
        {15, 0, "storeturnwkey", "storeturn"},
        {17, 0, "storelefshelf2wk", "storeleftshelf"},
        {19, 2, "storelefshelf2wk", "storeleftshelf"},
        {22, 1, "storelefshelf2wk", "storeleftshelf"},
        {36, 1, "storelefshelf2wk", "storeleftshelf"},
        {21, 0, "storemidstore1wk", "storemidstore1"},
        {23, 1, "storemidstore1wk", "storemidstore1"},
        {25, 0, "storemidstore1wk", "storemidstore1"},
        {29, 0, "storemidstore1wk", "storemidstore1"},
    };
    // clang-format on
    for (bool withKey : {false, true}) {
        // The round without the key has to come first, as nothing here gives the key back.
        if (withKey) TakeTheKey();
        for (const auto& a : asks) {
            SCOPED_TRACE(testing::Message() << a.node << "/" << a.hotspot << (withKey ? " after" : " before"));
            GoTo(a.node);
            ClickCorner(a.hotspot);
            EXPECT_EQ(Picture(), withKey ? a.after : a.before);
            // The key's own picture has to follow the flag too, not just the choice of scene.
            EXPECT_EQ(g.presenter().keyPicture().visible, withKey);
        }
    }
}

TEST_F(StoreAgeTest, TheKeyIsTakenOnceAndShowsBelowEveryScene) {
    GoTo(17);
    EXPECT_EQ(ClickCorner(0), 18);
    EXPECT_EQ(Click(1), 20);
    // Node 20 shows the key, and stepping back from it leaves the flag unset. Only the further
    // click, from 20 to 38, takes it.
    EXPECT_EQ(ClickCorner(0), 18) << "looked at, not taken";
    EXPECT_FALSE(g.state()[Flag::HasKey]);
    EXPECT_EQ(Click(1), 20);
    g.trace.clear();
    EXPECT_EQ(Click(1), 38);
    // One line only: taking the key makes no sound.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"node 38 storenokey"}));
    EXPECT_TRUE(g.state()[Flag::HasKey]);
    // The empty place leads to the empty board, never to the key again; the
    // key stays in view wherever the player goes.
    const std::vector<int> clicks{0, 1, 0, 0, 1, 0, 0};
    // The last step is the telling one. Hotspot 0 of node 17 led to 18 at the start of this test
    // and now leads to 37.
    const std::vector<int> expected{37, 38, 37, 19, 14, 17, 37};
    std::vector<int> seen;
    for (int i : clicks) {
        seen.push_back(ClickCorner(i));
        EXPECT_TRUE(g.presenter().keyPicture().visible) << g.NodeOnShow();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(g.state()[Flag::HasKey]);
}

TEST_F(StoreAgeTest, ThroughTheDoorNoWayLeadsBackOutside) {
    // Where each code of the room can lead, whatever the key.
    const std::map<int, std::vector<int>> choices{
        {923, {22, 36}}, {924, {18, 37}}, {925, {38}}, {926, {16, 35}}, {927, {39}}};
    std::set<int> reached{10};
    std::vector<int> todo{10};
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        const SceneNode& node = g.tables().nodeTable[static_cast<std::size_t>(n)];
        // lastHotspot is an index and not a count, hence the <=.
        for (int i = 0; i <= node.lastHotspot; ++i) {
            const int target = node.target[static_cast<std::size_t>(i)];
            const auto choice = choices.find(target);
            std::vector<int> next;
            if (choice != choices.end()) {
                // Both outcomes are followed whatever the flag says. The set may so be larger than
                // one player could reach, and if it holds no outside node, none can be reached
                // with or without the key.
                next = choice->second;
            } else if (target < 800) {
                next = {target};
            } else {
                // These two codes are accepted but not followed; any other code from 800 up that
                // is not in choices fails here, so a new one must be added to the map.
                EXPECT_TRUE(target == 928 || target == 929) << n << "/" << i << " issues " << target;
            }
            for (int m : next) {
                // insert reports true only for a node not seen before, which lets the search end
                // although the room's paths run in circles.
                if (reached.insert(m).second) todo.push_back(m);
            }
        }
    }
    std::set<int> room;
    for (int n = 10; n <= 39; ++n) room.insert(n);
    // Equality checks both directions: nodes 0 to 9 and 40 are never reached, and each node from
    // 10 to 39 is.
    EXPECT_EQ(reached, room);
}

TEST_F(StoreAgeTest, TheAmerakBookEndsTheGameAndHidesTheKey) {
    TakeTheKey();
    GoTo(30);
    EXPECT_EQ(Click(1), 31);
    g.trace.clear();
    EXPECT_EQ(Click(1), 39);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Amerak.mp3",
                                                 "node 39 storefatallink"}));
    EXPECT_EQ(g.tables().agePrefix, "store") << "no builder runs";
    EXPECT_FALSE(g.presenter().keyPicture().visible);
    // The picture is hidden while the flag stays set, so the one cannot be used to tell the other.
    EXPECT_TRUE(g.state()[Flag::HasKey]);
    // A click anywhere on the larger picture, even its far corner, ends it.
    const Control& scene = g.presenter().scenePicture();
    EXPECT_EQ(scene.width, 9225);
    EXPECT_EQ(scene.height, 5310);
    // The far corner is 9225, 5310. An ordinary scene of 360 by 270 pixels ends at 5400, 4050, so
    // this click lands only if the region has grown with the picture.
    ClickPicture(9200, 5290);
    EXPECT_EQ(g.Last(), "gameover");
    EXPECT_TRUE(g.game().gameOverPicture().visible);
}

TEST_F(StoreAgeTest, TheBlackBooksPictureLinksOnToElanifKeepingTheKey) {
    TakeTheKey();
    GoTo(32);
    EXPECT_EQ(Click(1), 33);
    EXPECT_EQ(Click(1), 34);
    g.trace.clear();
    g.ClickHotspot(1);
    // Guards the two indexed reads below, which would run past the end of a shorter trace.
    ASSERT_GE(g.trace.size(), 3u);
    EXPECT_EQ(g.trace[0], "effect Sound/LinkSound.wav");
    EXPECT_EQ(g.trace[1], "music Sound/Elanif.mp3");
    EXPECT_EQ(g.tables().agePrefix, "elanif");
    EXPECT_EQ(g.NodeOnShow(), 0);
    EXPECT_TRUE(g.presenter().keyPicture().visible);
    EXPECT_TRUE(g.state()[Flag::HasKey]);
}

TEST_F(StoreAgeTest, EveryNodesPictureIsThereAtItsSizeWithItsSound) {
    for (int n = 0; n < static_cast<int>(g.tables().nodeTable.size()); ++n) {
        SCOPED_TRACE(n);
        g.trace.clear();
        // Shows the node directly and not by a click, so no link or music line joins the trace:
        // just the node line, and the door click where there is one.
        g.game().ShowNode(n);
        // Node 10, the opened door, still clicks but has the ordinary size, so this range ends one
        // later than the one for the panel's size below.
        const bool clicks = n >= 4 && n <= 10;
        EXPECT_EQ(DoorClicks(), clicks ? 1 : 0);
        EXPECT_EQ(g.trace.size(), clicks ? 2u : 1u);
        const Control& scene = g.presenter().scenePicture();
        EXPECT_TRUE(scene.picture);
        const auto [width, height] = n == 1               ? std::pair{360, 288}
                                     : (n >= 4 && n <= 9) ? std::pair{520, 218}
                                     : n == 39            ? std::pair{615, 354}
                                                          : std::pair{360, 270};
        // Sizes are listed in pixels and controls measure in twips, 15 to the pixel: 360 becomes
        // 5400.
        EXPECT_EQ(scene.width, width * 15);
        EXPECT_EQ(scene.height, height * 15);
    }
}

TEST_F(StoreAgeTest, BuildingFillsOnlyTheNodeTable) {
    // Sizes chosen to differ from each other, so that a builder which cleared or filled either
    // table would show.
    g.tables().animationTable.resize(2);
    g.tables().dialogueTable.resize(5);
    BuildStoreAge(g.tables());
    EXPECT_EQ(g.tables().animationTable.size(), 2u);
    EXPECT_EQ(g.tables().dialogueTable.size(), 5u);
    // The table was already built on linking in. 41 again, not 82, shows that a second build
    // replaces the nodes and does not append to them.
    EXPECT_EQ(g.tables().nodeTable.size(), 41u);
    EXPECT_EQ(g.tables().nodeTable[1].pictureName, "vaskarlinkimage");
    // The six stages of the lock look alike; only the node number tells them apart.
    for (std::size_t n = 4; n <= 9; ++n) EXPECT_EQ(g.tables().nodeTable[n].pictureName, "storesolvelock");
    EXPECT_FALSE(g.state()[Flag::HasKey]) << "the builder leaves the key alone";
}

}  // namespace
}  // namespace vaskar
