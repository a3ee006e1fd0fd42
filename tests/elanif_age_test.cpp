// The Elanif age as a player walks it: the rooms of the stone house, the
// sixth journal on the circular table, and the nara door that stays shut
// until that journal has been read.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ages/builders.h"
#include "media/picture_decoder.h"
#include "tests/age_test.h"

namespace vaskar {
namespace {

constexpr int kNodes = 35;
constexpr std::int16_t kNaraDoor = 930;
constexpr std::int16_t kFinalJournal = 996;

struct ElanifAgeTest : test::AgeTest {
    void SetUp() override {
        g.StartGame();
        BuildElanifAge(g.tables());
        g.game().ShowNode(0);
        g.trace.clear();
    }
    const SceneNode& Node(int n) { return g.tables().nodeTable[static_cast<std::size_t>(n)]; }
    std::vector<std::string> MusicTraced() const {
        std::vector<std::string> music;
        for (const auto& line : g.trace) {
            if (line.rfind("music ", 0) == 0) music.push_back(line);
        }
        return music;
    }
};

TEST_F(ElanifAgeTest, EveryNodeShowsItsPictureAtFullSize) {
    ASSERT_EQ(g.tables().nodeTable.size(), static_cast<std::size_t>(kNodes));
    EXPECT_EQ(g.tables().agePrefix, "elanif");
    for (int n = 0; n < kNodes; ++n) {
        SCOPED_TRACE(n);
        const std::string& name = Node(n).pictureName;
        EXPECT_EQ(name.rfind("elanif", 0), 0u);
        const auto bytes = g.store.Find("CUSTOM", name);
        ASSERT_TRUE(bytes);
        const auto image = DecodePicture(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 360);
        EXPECT_EQ(image->height, 270);
        GoTo(n);
        EXPECT_EQ(g.NodeOnShow(), n);
        EXPECT_EQ(g.Last(), "node " + std::to_string(n) + " " + name);
        EXPECT_EQ(g.presenter().scenePicture().width, 5400);
        EXPECT_EQ(g.presenter().scenePicture().height, 4050);
        EXPECT_EQ(Node(n).soundNumber, 0);
    }
}

// Walks through the house by clicking the middle of each hotspot in turn. Taken
// together the walks click every hotspot that leads to a node of this age.
TEST_F(ElanifAgeTest, TheWalksThroughTheHouseReachEveryRoom) {
    const struct {
        int from;
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } walks[] = {
        // The first bed and the chest.
        {0, {0, 0, 1, 1}, {1, 2, 1, 0}},
        {0, {2, 2, 0, 2, 1, 2, 2, 0}, {2, 3, 2, 3, 2, 3, 2, 0}},
        {0, {1, 0, 0, 0, 2, 1}, {4, 6, 5, 4, 5, 2}},
        {4, {2, 2, 2, 1}, {5, 6, 4, 12}},
        // The second bed, the candle, and the passage out.
        {6, {1, 1, 0, 1, 1, 1, 2, 0, 0, 0, 2, 1, 1, 2, 2, 1}, {7, 8, 7, 8, 7, 8, 7, 9, 10, 7, 10, 9, 7, 10, 11, 5}},
        {11, {0, 0}, {12, 5}},
        {12, {1}, {6}},
        // The main room, the table and the wooden door.
        {12, {2, 0, 1, 1, 0, 2, 0}, {13, 24, 14, 16, 14, 30, 14}},
        {12, {3, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 2}, {31, 13, 16, 17, 18, 20, 19, 17, 19, 20, 18, 17}},
        {13, {2, 0}, {14, 15}},
        // Round the table to the stone and back to the stove.
        {16, {2, 0, 0, 1, 2, 0, 0, 0, 2, 1, 1, 1, 1}, {23, 21, 30, 31, 33, 34, 32, 33, 32, 34, 33, 18, 25}},
        {20, {2, 1, 0}, {21, 22, 5}},
        {22, {1}, {6}},
        {20, {3}, {14}},
        {21, {2, 1}, {23, 25}},
        {23, {2}, {16}},
        {24, {0}, {25}},
        {30, {2}, {21}},
        {34, {2}, {13}},
        {34, {3}, {22}},
        // The stove: the window, the pot, the hot plate, and the view from it.
        {25, {0, 0, 0, 1, 0, 2, 0, 3}, {26, 25, 26, 25, 26, 25, 26, 25}},
        {25, {1, 0, 1, 1, 1, 2}, {27, 25, 27, 25, 27, 25}},
        {25, {2, 0, 2, 1, 2, 2, 2, 3}, {28, 25, 28, 25, 28, 25, 28, 25}},
        {25, {3, 0, 3, 1}, {29, 25, 29, 19}},
        {29, {2}, {14}},
    };
    // clang-format on
    std::set<std::pair<int, int>> clicked;
    for (const auto& w : walks) {
        SCOPED_TRACE(w.from);
        GoTo(w.from);
        std::vector<int> seen;
        for (int i : w.clicks) {
            clicked.insert({g.NodeOnShow(), i});
            seen.push_back(Click(i));
        }
        EXPECT_EQ(seen, w.nodes);
    }
    // Every way between the rooms has been walked; what is left are the
    // journal's cover, the nara door and the way back from the book.
    std::set<std::pair<int, int>> unwalked;
    for (int n = 0; n < kNodes; ++n) {
        for (int i = 0; i <= Node(n).lastHotspot; ++i) {
            if (!clicked.count({n, i})) unwalked.insert({n, i});
        }
    }
    EXPECT_EQ(unwalked, (std::set<std::pair<int, int>>{{15, 0}, {15, 1}, {19, 2}, {31, 1}}));
    EXPECT_EQ(Node(15).target[1], kFinalJournal);
    EXPECT_EQ(Node(19).target[2], kNaraDoor);
    EXPECT_EQ(Node(31).target[1], kNaraDoor);
}

TEST_F(ElanifAgeTest, TheSixthJournalOpensFromTheBookCover) {
    GoTo(14);
    EXPECT_EQ(Click(0), 15);
    EXPECT_EQ(ClickPicture(100, 100), 14) << "around the cover, back to the table";
    EXPECT_EQ(Click(0), 15);
    EXPECT_FALSE(g.state()[Flag::FinalJournalRead]);
    g.trace.clear();

    g.ClickHotspot(1);  // the cover
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/FinalJournal.mp3", "hidden game", "shown journal",
                                                 "journal 6 1"}));
    EXPECT_TRUE(g.state()[Flag::FinalJournalRead]);
    EXPECT_FALSE(g.game().window.Visible());
    JournalViewer& j = g.journal();
    EXPECT_EQ(j.journalNumber(), 6);
    EXPECT_EQ(j.pageCount(), 5);
    for (int page = 2; page <= 5; ++page) g.Click(j.window, j.nextButton());
    EXPECT_EQ(g.Last(), "journal 6 5");
    EXPECT_FALSE(j.nextButton().visible);

    g.trace.clear();
    g.Click(j.window, j.leaveButton());
    EXPECT_TRUE(g.game().window.Visible());
    EXPECT_EQ(g.NodeOnShow(), 15);
    EXPECT_TRUE(MusicTraced().empty()) << "the age's own music does not come back";

    // A second reading sets nothing new but starts the journal's music again.
    g.trace.clear();
    g.ClickHotspot(1);
    EXPECT_EQ(MusicTraced(), (std::vector<std::string>{"music Sound/FinalJournal.mp3"}));
    EXPECT_TRUE(g.state()[Flag::FinalJournalRead]);
    g.Click(j.window, j.leaveButton());
    EXPECT_EQ(g.NodeOnShow(), 15);
}

TEST_F(ElanifAgeTest, TheNaraDoorStaysShutBeforeTheJournal) {
    const struct { int from, stone; } doors[] = {{19, 2}, {31, 1}};
    for (const auto& d : doors) {
        SCOPED_TRACE(d.from);
        GoTo(d.from);
        g.trace.clear();
        EXPECT_EQ(Click(d.stone), 32);
        EXPECT_EQ(g.trace, (std::vector<std::string>{"node 32 elanifnaradoor"})) << "no door-close effect";
        EXPECT_EQ(Node(32).lastHotspot, 1);
        EXPECT_EQ(g.tables().nodeTable.size(), static_cast<std::size_t>(kNodes)) << "still this age";
        EXPECT_FALSE(g.state()[Flag::FinalJournalRead]);
    }
    // The stone between the two edges does nothing; the edges lead back.
    EXPECT_EQ(ClickPicture(2600, 2000), 32);
    EXPECT_EQ(Click(0), 33);
    GoTo(32);
    EXPECT_EQ(Click(1), 34);
}

// The close views of the door, the stone and the small things have regions
// only around the object; a click on the object itself does nothing.
TEST_F(ElanifAgeTest, TheObjectsInTheCloseViewsCannotBeClicked) {
    const struct {
        int node, x, y, back;
        // clang-format off
    } views[] = {
        {3, 2700, 2300, 2},    // the chest
        {8, 3000, 2700, 7},    // the candle
        {17, 2600, 2000, 0},   // the wooden door (its regions lead to 18 and 19)
        {26, 2700, 2000, 25},  // the window
        {27, 3000, 2700, 25},  // the pot
        {28, 2700, 2800, 25},  // the hot plate
        {32, 2600, 2000, 0},   // the nara door (its regions lead to 33 and 34)
    };
    // clang-format on
    for (const auto& v : views) {
        SCOPED_TRACE(v.node);
        GoTo(v.node);
        g.trace.clear();
        EXPECT_EQ(ClickPicture(v.x, v.y), v.node);
        EXPECT_TRUE(g.trace.empty());
        if (v.back == 0) continue;
        for (int i = 0; i <= Node(v.node).lastHotspot; ++i) {
            EXPECT_EQ(Node(v.node).target[static_cast<std::size_t>(i)], v.back) << i;
        }
    }
}

// Later hotspots lie above earlier ones: where two overlap, the later one
// takes the click.
TEST_F(ElanifAgeTest, OverlappingRegionsGoToTheLaterOne) {
    const struct {
        int node, x, y, to;
        // clang-format off
    } clicks[] = {
        {31, 100, 2000, 13},   // left edge alone
        {31, 410, 2000, 33},   // left edge under the lamp and pillar
        {31, 1500, 2000, 33},  // lamp and pillar alone
        {34, 5000, 2000, 33},  // right edge alone
        {34, 4460, 2000, 13},  // right edge under the right-of-centre region
        {34, 3800, 2000, 13},  // right of centre alone
        {34, 3065, 2000, 22},  // right of centre under the passage
        {13, 4500, 3300, 14},  // the table edge over the right part
        {20, 600, 3000, 14},   // the table over the left edge
    };
    // clang-format on
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.node << " at " << c.x << "," << c.y);
        GoTo(c.node);
        EXPECT_EQ(ClickPicture(c.x, c.y), c.to);
    }
}

TEST_F(ElanifAgeTest, TheKeyTakenEarlierShowsUnderEveryScene) {
    EXPECT_FALSE(g.presenter().keyPicture().visible);
    g.game().Dispatch(925);  // the key, taken in the storeroom
    EXPECT_TRUE(g.state()[Flag::HasKey]);
    BuildElanifAge(g.tables());
    g.game().ShowNode(0);
    for (int i : {1, 1, 2}) {
        Click(i);
        EXPECT_TRUE(g.presenter().keyPicture().visible) << g.NodeOnShow();
    }
    EXPECT_EQ(g.NodeOnShow(), 13);
}

TEST_F(ElanifAgeTest, BuildingPresentsNothingAndLeavesTheOtherTablesAlone) {
    GoTo(14);
    g.tables().animationTable.resize(2);
    g.tables().dialogueTable.resize(15);
    g.trace.clear();
    BuildElanifAge(g.tables());
    EXPECT_TRUE(g.trace.empty());
    EXPECT_EQ(g.NodeOnShow(), 14);
    EXPECT_EQ(g.tables().animationTable.size(), 2u);
    EXPECT_EQ(g.tables().dialogueTable.size(), 15u);
    EXPECT_EQ(g.tables().nodeTable.size(), static_cast<std::size_t>(kNodes));
    EXPECT_FALSE(g.state()[Flag::FinalJournalRead]);
}

}  // namespace
}  // namespace vaskar
