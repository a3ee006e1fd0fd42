// The Alev age as a player sails it: the link in from the fifth book, the
// wrench that sets alevSwitch, the four pairs of nodes the flag picks, the
// hatch to the hold and journal 5, and the way home.
#include <gtest/gtest.h>

#include "ages/builders.h"
#include "tests/age_test.h"

namespace vaskar {
namespace {

struct AlevAgeTest : test::AgeTest {
    void SetUp() override {
        g.StartGame();
        g.game().Dispatch(28);  // the fifth book's linking page in the library
        g.trace.clear();
        g.ClickHotspot(1);  // its picture: 905
    }
    // The only way to the flag: the machine, the wrench, the wrench out.
    void TakeOutTheWrench() {
        GoTo(14);
        ASSERT_EQ(Click(1), 16);
        ASSERT_EQ(Click(0), 17);
        ASSERT_EQ(Click(0), 15);
    }
};

TEST_F(AlevAgeTest, TheFifthBookLinksInAndThePedestalLinksHome) {
    EXPECT_EQ(g.trace,
              (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Alev.mp3", "node 0 alevstart1"}));
    EXPECT_EQ(g.program.sound.currentMusic(), 7);
    EXPECT_EQ(g.tables().agePrefix, "alev");
    EXPECT_EQ(g.tables().nodeTable.size(), 30u);

    EXPECT_EQ(Click(1), 1);
    EXPECT_EQ(g.Last(), "node 1 vaskarlinkimage");
    // The page's upper region stops 3495 twips down: below it nothing answers.
    EXPECT_EQ(g.presenter().scenePicture().height, 288 * 15);
    EXPECT_EQ(ClickPicture(300, 4000), 1);
    EXPECT_EQ(ClickCorner(0), 0);
    EXPECT_EQ(Click(1), 1);
    g.trace.clear();
    EXPECT_EQ(Click(1), 17);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                 "node 17 vaskarlibrary"}));
}

TEST_F(AlevAgeTest, WalksOfTheIslandTheDeckAndTheHold) {
    const struct {
        bool wrenchOut;
        int from;
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } walks[] = {
        // With the flag clear.
        {false, 0, {0, 0, 0}, {2, 3, 0}},  // round the island
        {false, 0, {2, 2, 1}, {3, 2, 0}},
        {false, 3, {1, 0, 1, 0, 0, 1, 2}, {4, 6, 8, 9, 10, 11, 4}},  // aboard, aft, over the side, the dock again
        {false, 10, {2, 0, 0}, {9, 10, 8}},
        {false, 11, {1}, {0}},
        {false, 18, {0, 0, 0}, {11, 4, 6}},
        {false, 19, {0, 1}, {18, 19}},
        {false, 19, {1, 1, 0, 1}, {12, 14, 21, 8}},  // the bow, the machine, looking aft
        {false, 21, {0}, {14}},
        {false, 24, {1}, {8}},
        {false, 25, {0}, {23}},
        {false, 26, {0, 0, 2, 0, 1}, {27, 26, 29, 26, 28}},
        {false, 29, {1}, {23}},
        // With the wrench out.
        {true, 3, {1, 0, 1, 1}, {5, 7, 8, 13}},
        {true, 21, {2, 1, 0, 1, 1}, {20, 22, 23, 25, 26}},  // through the open hatch into the hold
        {true, 20, {2, 1, 0}, {13, 15, 21}},
        {true, 20, {0, 1}, {18, 20}},
        {true, 23, {0, 2, 0}, {24, 18, 11}},  // up through the opening onto the deck
        {true, 24, {0}, {13}},
    };
    // clang-format on
    for (const auto& w : walks) {
        SCOPED_TRACE(testing::Message() << "from " << w.from << (w.wrenchOut ? " with the wrench out" : ""));
        if (w.wrenchOut && !g.state()[Flag::AlevWrenchOut]) TakeOutTheWrench();
        ASSERT_EQ(g.state()[Flag::AlevWrenchOut], w.wrenchOut) << "the walks with the flag clear come first";
        GoTo(w.from);
        std::vector<int> seen;
        for (int i : w.clicks) seen.push_back(ClickCorner(i));
        EXPECT_EQ(seen, w.nodes);
    }
}

TEST_F(AlevAgeTest, TheWrenchSetsTheFlagAndTheFlagPicksFourPairsOfPictures) {
    // Every hotspot that asks the flag: where it stands, and the picture it
    // shows before and after the wrench comes out.
    const struct {
        int node, hotspot;
        const char* before;
        const char* after;
        // clang-format off
    } asks[] = {
        {3, 1, "alevondock1", "alevondock2"},  {11, 0, "alevondock1", "alevondock2"},
        {11, 2, "alevondock1", "alevondock2"}, {8, 1, "alevbow1", "alevbow2"},
        {9, 1, "alevbow1", "alevbow2"},        {24, 0, "alevbow1", "alevbow2"},
        {6, 0, "alevdoor1", "alevdoor2"},      {7, 0, "alevdoor1", "alevdoor2"},
        {12, 0, "alevdoor1", "alevdoor2"},     {13, 0, "alevdoor1", "alevdoor2"},
        {18, 1, "alevdoor1", "alevdoor2"},     {21, 2, "alevdoor1", "alevdoor2"},
        {21, 0, "alevmachine1", "alevmachine2"},
    };
    // clang-format on
    for (bool wrenchOut : {false, true}) {
        if (wrenchOut) {
            TakeOutTheWrench();
            EXPECT_TRUE(g.state()[Flag::AlevWrenchOut]);
            EXPECT_EQ(Picture(), "alevmachine2");
        }
        for (const auto& a : asks) {
            SCOPED_TRACE(testing::Message() << a.node << "/" << a.hotspot << (wrenchOut ? " after" : " before"));
            GoTo(a.node);
            ClickCorner(a.hotspot);
            EXPECT_EQ(Picture(), wrenchOut ? a.after : a.before);
        }
    }
    // Once out, the wrench stays out: the machine offers the gear no more.
    GoTo(21);
    EXPECT_EQ(ClickCorner(0), 15);
    EXPECT_EQ(g.tables().nodeTable[15].lastHotspot, 0);
    EXPECT_EQ(Click(0), 21);
    EXPECT_TRUE(g.state()[Flag::AlevWrenchOut]);
}

TEST_F(AlevAgeTest, TheShutHatchCannotBeClicked) {
    GoTo(19);
    g.trace.clear();
    EXPECT_EQ(ClickPicture(2700, 2000), 19);
    EXPECT_TRUE(g.trace.empty());
    // Nor the gap between the two regions of the steering post.
    GoTo(9);
    g.trace.clear();
    EXPECT_EQ(ClickPicture(2900, 2000), 9);
    EXPECT_TRUE(g.trace.empty());
}

TEST_F(AlevAgeTest, TheWholeVoyageToJournalFiveWhoseMusicStays) {
    // From the arrival, by clicks alone: aboard, to the bow, the wrench out,
    // back to the hatch, down into the hold and onto the book.
    const std::vector<int> clicks{2, 1, 0, 1, 1, 1, 1, 0, 0, 0, 2, 1, 0, 1, 1, 1};
    const std::vector<int> expected{3, 4, 6, 8, 12, 14, 16, 17, 15, 21, 20, 22, 23, 25, 26, 28};
    std::vector<int> seen;
    for (int i : clicks) seen.push_back(ClickCorner(i));
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(g.state()[Flag::AlevWrenchOut]);

    g.trace.clear();
    g.ClickHotspot(1);  // the cover: 995
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/NoirasJournal.mp3", "hidden game", "shown journal",
                                                 "journal 5 1"}));
    EXPECT_EQ(g.journal().journalNumber(), 5);
    g.Click(g.journal().window, g.journal().leaveButton());
    EXPECT_TRUE(g.game().window.Visible());
    EXPECT_EQ(g.NodeOnShow(), 28);
    EXPECT_EQ(g.program.sound.currentMusic(), 18) << "leaving the journal does not bring the age's music back";
    EXPECT_EQ(ClickCorner(0), 26);
}

TEST_F(AlevAgeTest, ASecondVisitFindsTheShipUnderWay) {
    TakeOutTheWrench();
    GoTo(1);
    EXPECT_EQ(Click(1), 17);
    g.game().Dispatch(28);
    EXPECT_EQ(Click(1), 0);
    EXPECT_EQ(g.tables().agePrefix, "alev");
    EXPECT_TRUE(g.state()[Flag::AlevWrenchOut]);
    const std::vector<int> clicks{2, 1, 0, 0};
    std::vector<int> seen;
    for (int i : clicks) seen.push_back(ClickCorner(i));
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 7, 20}));
    GoTo(21);
    EXPECT_EQ(ClickCorner(0), 15);
}

TEST_F(AlevAgeTest, EveryNodesPictureIsThereAtItsSizeAndSilent) {
    for (int n = 0; n < static_cast<int>(g.tables().nodeTable.size()); ++n) {
        SCOPED_TRACE(n);
        g.trace.clear();
        g.game().ShowNode(n);
        ASSERT_EQ(g.trace.size(), 1u) << "no node of the age has a sound";
        const Control& scene = g.presenter().scenePicture();
        EXPECT_TRUE(scene.picture);
        if (n == 1) {
            EXPECT_EQ(scene.width, 360 * 15);
            EXPECT_EQ(scene.height, 288 * 15);
        } else {
            EXPECT_GE(scene.width, 355 * 15);
            EXPECT_LE(scene.width, 360 * 15);
            EXPECT_EQ(scene.height, 270 * 15);
        }
    }
}

TEST_F(AlevAgeTest, BuildingFillsOnlyTheNodeTable) {
    g.tables().animationTable.resize(2);
    g.tables().dialogueTable.resize(5);
    BuildAlevAge(g.tables());
    EXPECT_EQ(g.tables().animationTable.size(), 2u);
    EXPECT_EQ(g.tables().dialogueTable.size(), 5u);
    EXPECT_EQ(g.tables().nodeTable.size(), 30u);
    EXPECT_EQ(g.tables().nodeTable[1].pictureName, "vaskarlinkimage");
    EXPECT_EQ(g.tables().nodeTable[17].pictureName, "alevwrenchout");
    EXPECT_FALSE(g.state()[Flag::AlevWrenchOut]) << "the builder leaves the flag alone";
}

}  // namespace
}  // namespace vaskar
