// The starting age as a player walks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ages/builders.h"
#include "tests/age_test.h"
#include "tests/art_numbers.h"
#include "tools/common/source_lines.h"

namespace vaskar {
namespace {

// Every test starts from a freshly started game, which shows node 0. Click returns the node on
// show after the click, so a test can compare it with an expected node number.
struct VaskarAgeTest : test::AgeTest {
    void SetUp() override { g.StartGame(); }
};

TEST_F(VaskarAgeTest, TheCaveLeadsToThePanel) {
    EXPECT_EQ(g.NodeOnShow(), 0);
    EXPECT_EQ(Click(0), 1);
    EXPECT_EQ(Click(1), 3);
    EXPECT_EQ(Click(0), 4);
    EXPECT_EQ(Click(0), 5);
    EXPECT_EQ(Click(0), 6);
    EXPECT_EQ(Click(1), 10);
    EXPECT_EQ(Click(2), 12);
    EXPECT_EQ(Click(1), 13);
    // Widths are in twips, 15 to a pixel, so a picture 240 pixels wide measures 3600.
    EXPECT_EQ(g.presenter().scenePicture().width, 240 * 15);
}

// Only hotspots 1, 2, 0 in that order pass through 14 and 15 to 16. A wrong click at any stage
// falls back to 13, as in {1, 2, 1}, where the last click undoes two right ones.
TEST_F(VaskarAgeTest, ThePanelOpensToMiddleRightLeft) {
    GoTo(13);
    const struct {
        std::vector<int> clicks;
        std::vector<int> nodes;
        // clang-format off
    } cases[] = {
        {{1, 2, 0}, {14, 15, 16}},
        {{1, 1}, {14, 13}},
        {{0, 2}, {13, 13}},
        {{1, 2, 2}, {14, 15, 13}},
        {{1, 2, 1}, {14, 15, 13}},
        {{1, 0}, {14, 13}},
    };
    // clang-format on
    for (const auto& c : cases) {
        GoTo(13);
        std::vector<int> seen;
        for (int i : c.clicks) seen.push_back(Click(i));
        EXPECT_EQ(seen, c.nodes);
    }
    GoTo(16);
    EXPECT_EQ(Click(0), 17);
}

// The bracelet's tablets, read from its clasp, carve the plaque's symbols
// (numbered from the left, as the plaque's hotspots are) in the order that
// opens the door.
TEST_F(VaskarAgeTest, TheBraceletSpellsTheOrderThatOpensThePlaque) {
    // The numbers come from the art's source text, so changing the carvings without the plaque, or
    // the other way round, fails here. They serve directly as hotspot indices.
    const std::vector<int> carvings = test::DeclaredNumbers(
        tools::ReadTextFile(std::filesystem::path(VASKAR_SOURCE_DIR) / "art/vaskar/caves.inc"), "Carvings");
    GoTo(13);
    EXPECT_EQ(Walk(carvings), (std::vector<int>{14, 15, 16}));
}

// Reads the node tables instead of clicking, so that each hotspot of the three panel nodes is
// covered. lastHotspot is an index and not a count, hence the inclusive loop.
TEST_F(VaskarAgeTest, ThePanelCanOnlyBeLeftBySolvingIt) {
    for (int n = 13; n <= 15; ++n) {
        const SceneNode& node = g.tables().nodeTable[static_cast<std::size_t>(n)];
        for (int i = 0; i <= node.lastHotspot; ++i) {
            const int target = node.target[static_cast<std::size_t>(i)];
            EXPECT_TRUE((target >= 13 && target <= 15) || target == 16) << n << "/" << i;
        }
    }
}

// Walks the node graph from 17, following each target inside the age.
TEST_F(VaskarAgeTest, TheLibraryNeverLeadsBackIntoTheCave) {
    std::set<int> reached{17};
    std::vector<int> todo{17};
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        const SceneNode& node = g.tables().nodeTable[static_cast<std::size_t>(n)];
        for (int i = 0; i <= node.lastHotspot; ++i) {
            const int target = node.target[static_cast<std::size_t>(i)];
            // Such targets are no node numbers, and using one as an index would run past the 30
            // entries of the table.
            if (target >= 900) continue;  // links away
            // Only a node seen for the first time is queued, so the walk ends although books and
            // pages point back at each other.
            if (reached.insert(target).second) todo.push_back(target);
        }
    }
    // Nodes 17 to 29 make thirteen. The set is sorted, so a cave or panel node, numbered 16 or
    // less, would come first.
    EXPECT_EQ(reached.size(), 13u);
    EXPECT_EQ(*reached.begin(), 17);
}

TEST_F(VaskarAgeTest, BooksLeadAlongTheShelfAndToTheirPages) {
    const struct {
        int book, page, side, link;
    } books[] = {{18, 24, 19, 904}, {19, 25, 20, 901}, {20, 26, 21, 902},
                 {21, 27, 20, 903}, {22, 28, 21, 905}, {23, 29, 22, 906}};
    for (const auto& b : books) {
        SCOPED_TRACE(b.book);
        GoTo(b.book);
        EXPECT_EQ(Click(2), b.side);
        GoTo(b.book);
        EXPECT_EQ(ClickCorner(0), 17);
        GoTo(b.book);
        EXPECT_EQ(Click(1), b.page);
        EXPECT_EQ(Click(0), b.book);
        GoTo(b.page);
        EXPECT_EQ(Click(2), b.book);
        // The link is read from the table and not clicked, which keeps the test inside this age.
        EXPECT_EQ(g.tables().nodeTable[static_cast<std::size_t>(b.page)].target[1], b.link);
    }
}

// The picture ends at 365 * 15 = 5475 twips, so a click at 5600 misses it and must be sent to the
// window, offset by the picture's own corner. It still falls in the margin hotspot and returns to
// book 19.
TEST_F(VaskarAgeTest, ThePageMarginBeyondThePictureStillReturns) {
    GoTo(25);  // a page 365 pixels wide, its right margin from 5520 twips
    const Control& scene = g.presenter().scenePicture();
    EXPECT_EQ(scene.width, 365 * 15);
    g.ClickAt(g.game().window, scene.left + 5600, scene.top + 1000);
    EXPECT_EQ(g.NodeOnShow(), 19);
}

// The sizes 2 and 5 are marks that must survive the build. The node table is already filled by
// then, so its size of 30 shows that building again replaces the nodes and does not append to
// them.
TEST_F(VaskarAgeTest, BuildingLeavesTheOtherTablesAlone) {
    g.tables().animationTable.resize(2);
    g.tables().dialogueTable.resize(5);
    BuildVaskarAge(g.tables());
    EXPECT_EQ(g.tables().animationTable.size(), 2u);
    EXPECT_EQ(g.tables().dialogueTable.size(), 5u);
    EXPECT_EQ(g.tables().nodeTable.size(), 30u);
    EXPECT_EQ(g.tables().nodeTable[13].pictureName, "vaskarXXX");
    for (const SceneNode& node : g.tables().nodeTable) EXPECT_EQ(node.soundNumber, 0);
}

}  // namespace
}  // namespace vaskar
