// The hint key and the pointers that say what a click does: the hint table
// the scene renderer writes from the art, that every hotspot of every age
// has its hint, the marks shown while the key is held, and the pointers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ages/builders.h"
#include "engine/hint_overlay.h"
#include "engine/hints.h"
#include "media/resource_store.h"
#include "tests/headless_game.h"

namespace vaskar {
namespace {

using Kind = HotspotHint::Kind;

TEST(HintTable, ReadsWaysAndThingsByIndexOrTarget) {
    const HintTable table = HintTable::Parse(
        "# a comment\n"
        "HALL way 0 back\n"
        "HALL object 1 lamp 3,4,2 4,4,1\n"
        "hall way to 12 left\n"
        "HALL way 2 sideways\n"    // no such direction
        "HALL object 3\n"          // no thing
        "HALL object 4 cup 3,4\n"  // a run without its length
        "HALL way 0 up\n"          // hotspot 0 twice
        "HALL door 5 left\n");     // no such kind
    EXPECT_EQ(table.linesLeftOut(), 5);

    const HotspotHint* back = table.Find("hall", 0, 12);  // by index before target
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, Kind::Way);
    EXPECT_EQ(back->direction, WayDirection::Back);

    const HotspotHint* left = table.Find("HALL", 7, 12);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->direction, WayDirection::Left);

    const HotspotHint* lamp = table.Find("HALL", 1, 0);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->kind, Kind::Thing);
    EXPECT_EQ(lamp->thing, "lamp");
    ASSERT_EQ(lamp->pixels.size(), 2u);
    EXPECT_EQ(lamp->pixels[1].y, 4);
    EXPECT_EQ(lamp->pixels[1].x, 4);
    EXPECT_EQ(lamp->pixels[1].length, 1);

    EXPECT_EQ(table.Find("HALL", 2, 0), nullptr);
    EXPECT_EQ(table.Find("KITCHEN", 0, 0), nullptr);
}

TEST(HintTable, DirectionWordsGoBothWays) {
    for (WayDirection direction : kWayDirections) {
        EXPECT_EQ(WayFromWord(WayWord(direction)), direction) << WayWord(direction);
    }
    EXPECT_FALSE(WayFromWord("Left").has_value());
    EXPECT_FALSE(WayFromWord("").has_value());
}

// Whether hotspot i covers any of the picture (as big as the table says).
bool OnThePicture(const SceneNode& node, std::size_t i) {
    const int width = PixelsToTwips(node.pictureWidth ? node.pictureWidth : 360);
    const int height = PixelsToTwips(node.pictureHeight ? node.pictureHeight : 270);
    const int w = node.width[i] == kFullSize ? width : node.width[i];
    const int h = node.height[i] == kFullSize ? height : node.height[i];
    return w > 0 && h > 0 && node.left[i] < width && node.top[i] < height && node.left[i] + w > 0 &&
           node.top[i] + h > 0;
}

// Every age of the game, built as the links build them.
std::vector<std::pair<std::string, TableBuilder>> Ages(const ResourceStore& store) {
    const ConversationTexts texts = ReadConversationTexts(store);
    return {{"vaskar", BuildVaskarAge},
            {"gaelin", BuildGaelinAge},
            {"geairram", BuildGeairramAge},
            {"cissar", BuildCissarAge},
            {"taiga", BuildTaigaAge},
            {"alev", BuildAlevAge},
            {"store", BuildStoreAge},
            {"elanif", BuildElanifAge},
            {"nara door", [texts](SceneTables& t) { BuildNaraDoorScene(t, texts); }}};
}

class ShippedHints : public ::testing::Test {
protected:
    ShippedHints() : store(ResourceStore::EmbeddedArchive()) {
        const auto bytes = store.Find("TEXT", "HINTS");
        if (bytes)
            hints = HintTable::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    const HotspotHint* Hint(const SceneTables& tables, int n, int i) const {
        const SceneNode& node = tables.nodeTable[static_cast<std::size_t>(n)];
        return hints.Find(node.pictureName, i, node.target[static_cast<std::size_t>(i)]);
    }
    ResourceStore store;
    HintTable hints;
};

TEST_F(ShippedHints, ArePackedWhole) {
    EXPECT_FALSE(hints.Empty());
    EXPECT_EQ(hints.linesLeftOut(), 0);
}

TEST_F(ShippedHints, EveryHotspotOfEveryAgeIsAWayWithItsDirectionOrAThingWithItsPixels) {
    for (const auto& [age, build] : Ages(store)) {
        SceneTables tables;
        build(tables);
        for (std::size_t n = 0; n < tables.nodeTable.size(); ++n) {
            const SceneNode& node = tables.nodeTable[n];
            for (int i = 0; i <= node.lastHotspot; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (!OnThePicture(node, at)) continue;  // a place no one can click
                const HotspotHint* hint = Hint(tables, static_cast<int>(n), i);
                ASSERT_NE(hint, nullptr) << age << " node " << n << " (" << node.pictureName << ") hotspot " << i;
                if (hint->kind == Kind::Thing) {
                    EXPECT_FALSE(hint->pixels.empty())
                        << age << " node " << n << " hotspot " << i << ": " << hint->thing << " has no pixels";
                }
            }
        }
    }
}

// A few nodes as a player sees them.
TEST_F(ShippedHints, SayWhereWaysLeadAndWhatThingsAre) {
    struct Case {
        TableBuilder build;
        int node, hotspot;
        Kind kind;
        WayDirection direction;  // ways
        std::string thing;       // things
    };
    const std::vector<Case> cases{
        {BuildGaelinAge, 11, 0, Kind::Way, WayDirection::Right, ""},   // the desk: turning back to the room
        {BuildGaelinAge, 11, 2, Kind::Thing, {}, "journal"},           // the journal on it
        {BuildVaskarAge, 1, 0, Kind::Way, WayDirection::Up, ""},       // the cave: up to the opening,
        {BuildVaskarAge, 1, 1, Kind::Way, WayDirection::Forward, ""},  // or on through the passage
        {BuildVaskarAge, 2, 0, Kind::Way, WayDirection::Down, ""},     // and down again from the opening
        {BuildAlevAge, 0, 0, Kind::Way, WayDirection::Left, ""},       // the landing: turn left,
        {BuildAlevAge, 0, 2, Kind::Way, WayDirection::Right, ""},      // or right
        {BuildTaigaAge, 17, 0, Kind::Way, WayDirection::Down, ""},     // the ladder, down
    };
    for (const Case& c : cases) {
        SceneTables tables;
        c.build(tables);
        const std::string where =
            tables.agePrefix + " node " + std::to_string(c.node) + " hotspot " + std::to_string(c.hotspot);
        const HotspotHint* hint = Hint(tables, c.node, c.hotspot);
        ASSERT_NE(hint, nullptr) << where;
        EXPECT_EQ(hint->kind, c.kind) << where;
        if (c.kind == Kind::Way) {
            EXPECT_EQ(WayWord(hint->direction), WayWord(c.direction)) << where;
        } else {
            EXPECT_EQ(hint->thing, c.thing) << where;
        }
    }
}

TEST(ThingOutlines, FollowTheThingsEdgeSoftly) {
    // A 12 x 12 square at (5, 5) in a 20 x 20 picture.
    std::vector<PixelRun> square;
    for (int y = 5; y < 17; ++y) square.push_back({y, 5, 12});
    const ImagePtr image = ThingOutlines({&square}, 20, 20);
    ASSERT_EQ(image->width, 20);
    auto alpha = [&](int x, int y) { return image->rgba[(static_cast<std::size_t>(y) * 20 + x) * 4 + 3]; };
    EXPECT_GT(alpha(5, 7), alpha(4, 7));  // strongest on the edge,
    EXPECT_GT(alpha(4, 7), alpha(3, 7));  // fading outwards
    EXPECT_GT(alpha(3, 7), 0);
    EXPECT_EQ(alpha(2, 7), 0);            // and gone three pixels out
    EXPECT_GT(alpha(5, 7), alpha(6, 7));  // and inwards
    EXPECT_EQ(alpha(10, 10), 0);          // the thing itself stays clear
    EXPECT_EQ(alpha(19, 1), 0);
    // A light line with a dark rim, which shows on pale pictures too.
    auto red = [&](int x, int y) { return image->rgba[(static_cast<std::size_t>(y) * 20 + x) * 4]; };
    EXPECT_GT(red(5, 7), 200);
    EXPECT_LT(red(3, 7), 80);
    EXPECT_LT(red(7, 7), 80);
}

TEST(ArrowPlace, SitsAtTheSideAWayLeads) {
    const MarkPlace place{1000, 2000, 3000, 1500};
    const int size = 480;
    const MarkPlace left = ArrowPlace(WayDirection::Left, place, size);
    const MarkPlace right = ArrowPlace(WayDirection::Right, place, size);
    const MarkPlace up = ArrowPlace(WayDirection::Up, place, size);
    const MarkPlace down = ArrowPlace(WayDirection::Down, place, size);
    const MarkPlace back = ArrowPlace(WayDirection::Back, place, size);
    const MarkPlace forward = ArrowPlace(WayDirection::Forward, place, size);
    for (const MarkPlace& p : {left, right, up, down, back, forward}) {
        EXPECT_GE(p.left, place.left);
        EXPECT_GE(p.top, place.top);
        EXPECT_LE(p.left + p.width, place.left + place.width);
        EXPECT_LE(p.top + p.height, place.top + place.height);
    }
    EXPECT_LT(left.left, forward.left);
    EXPECT_GT(right.left, forward.left);
    EXPECT_LT(up.top, forward.top);
    EXPECT_GT(down.top, forward.top);
    EXPECT_EQ(back.top, down.top);
    EXPECT_EQ(left.top, forward.top);
    // A strip thinner than the arrow has the arrow across it, so that a
    // click on the arrow's middle lands on the strip.
    const MarkPlace strip{1000, 2000, 3000, 255};
    for (WayDirection d : {WayDirection::Back, WayDirection::Up, WayDirection::Forward}) {
        const MarkPlace at = ArrowPlace(d, strip, size);
        EXPECT_GE(at.top + at.height / 2, strip.top) << WayWord(d);
        EXPECT_LT(at.top + at.height / 2, strip.top + strip.height) << WayWord(d);
    }
}

TEST(ArrowPlace, SlidesAlongItsSideOffAHotspotInFront) {
    const MarkPlace place{0, 0, 4000, 3000};
    const int size = 480;
    const MarkPlace book{1500, 2200, 1000, 800};    // at the bottom, in the middle
    const MarkPlace shelf{0, 1000, 1200, 1000};     // at the left, half way down
    const MarkPlace table{1400, 1000, 1200, 1000};  // in the middle
    const MarkPlace wall{0, 0, 4000, 3000};         // the whole place
    struct Case {
        WayDirection direction;
        std::vector<MarkPlace> inFront;
    };
    const Case cases[] = {
        {WayDirection::Back, {book}},     {WayDirection::Down, {book}}, {WayDirection::Left, {shelf}},
        {WayDirection::Forward, {table}}, {WayDirection::Up, {book}},   {WayDirection::Right, {shelf}},
    };
    const auto overlaps = [](const MarkPlace& a, const MarkPlace& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    for (const Case& c : cases) {
        const std::string what(WayWord(c.direction));
        const MarkPlace first = ArrowPlace(c.direction, place, size);
        const MarkPlace at = ArrowPlaceClearOf(c.direction, place, size, c.inFront);
        for (const MarkPlace& spot : c.inFront) EXPECT_FALSE(overlaps(at, spot)) << what;
        EXPECT_GE(at.left, place.left) << what;
        EXPECT_GE(at.top, place.top) << what;
        EXPECT_LE(at.left + at.width, place.left + place.width) << what;
        EXPECT_LE(at.top + at.height, place.top + place.height) << what;
        // Still at its side: a turn keeps its edge, the others their height,
        // forward as near the middle as it can.
        if (c.direction == WayDirection::Left || c.direction == WayDirection::Right) {
            EXPECT_EQ(at.left, first.left) << what;
        } else if (c.direction != WayDirection::Forward) {
            EXPECT_EQ(at.top, first.top) << what;
        }
        if (c.inFront.size() == 1 && !overlaps(first, c.inFront[0])) EXPECT_EQ(at.top, first.top) << what;
    }
    // Forward: off the table, as near the middle as it can.
    const MarkPlace middle = ArrowPlace(WayDirection::Forward, place, size);
    const MarkPlace forward = ArrowPlaceClearOf(WayDirection::Forward, place, size, {table});
    EXPECT_TRUE(overlaps(middle, table));
    EXPECT_LE(std::abs(forward.left - middle.left) + std::abs(forward.top - middle.top), 2 * size);
    // Nowhere clear: where it would have been.
    const MarkPlace covered = ArrowPlaceClearOf(WayDirection::Back, place, size, {wall});
    EXPECT_EQ(covered.left, ArrowPlace(WayDirection::Back, place, size).left);
    EXPECT_EQ(covered.top, ArrowPlace(WayDirection::Back, place, size).top);
}

class HintKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.StartGame();
        // The starting age's node 1, the cave: up to the opening, on through the passage.
        game.game().ShowNode(1);
    }
    int ArrowsShown() {
        int shown = 0;
        for (const Control* arrow : game.presenter().hintOverlay().arrows()) shown += arrow->visible;
        return shown;
    }
    test::HeadlessGame game;
};

TEST_F(HintKeyTest, HoldingHOrSpaceShowsTheMarksAndLettingGoHidesThem) {
    for (const int key : {vk::kH, vk::kSpace}) {
        Window& window = game.game().window;
        EXPECT_EQ(ArrowsShown(), 0);
        window.DeliverKeyDown(key, false);
        EXPECT_EQ(ArrowsShown(), 2) << key;
        EXPECT_EQ(game.Last(), "hints shown");
        window.DeliverKeyDown(key, true);  // the keyboard repeating it changes nothing
        EXPECT_EQ(ArrowsShown(), 2);
        window.DeliverKeyUp(key);
        EXPECT_EQ(ArrowsShown(), 0) << key;
        EXPECT_EQ(game.Last(), "hints hidden");
    }
}

TEST_F(HintKeyTest, MarksFollowTheNodesShownWhileHeldAndTakeNoClicks) {
    Window& window = game.game().window;
    window.DeliverKeyDown(vk::kH, false);
    game.ClickHotspot(0);  // through the arrow over it
    EXPECT_EQ(game.NodeOnShow(), 2);
    EXPECT_EQ(ArrowsShown(), 1);  // node 2: one way, down again
    window.DeliverKeyUp(vk::kH);
    EXPECT_EQ(ArrowsShown(), 0);
}

TEST_F(HintKeyTest, ThingsShowTheirOutline) {
    // Gaelin's desk: a way back and three things.
    game.tables() = SceneTables{};
    BuildGaelinAge(game.tables());
    game.game().ShowNode(11);
    EXPECT_FALSE(game.presenter().hintOverlay().outlines().visible);
    game.game().window.DeliverKeyDown(vk::kSpace, false);
    const Control& outlines = game.presenter().hintOverlay().outlines();
    ASSERT_TRUE(outlines.visible);
    EXPECT_EQ(outlines.left, game.presenter().scenePicture().left);
    EXPECT_EQ(outlines.width, game.presenter().scenePicture().width);
    EXPECT_EQ(ArrowsShown(), 1);
}

TEST_F(HintKeyTest, LeavingTheWindowLetsGoOfTheHints) {
    Window& window = game.game().window;
    window.DeliverKeyDown(vk::kH, false);
    window.DeliverKeyboardLost();
    EXPECT_EQ(ArrowsShown(), 0);
    EXPECT_FALSE(game.presenter().hintsOn());
}

TEST_F(HintKeyTest, PointersSayWhatAClickDoesOnlyWhenChosen) {
    const auto shapes = [&] {
        std::vector<PointerShape> all;
        for (const Control* spot : game.presenter().hotspots()) {
            if (spot->visible) all.push_back(spot->pointerShape);
        }
        return all;
    };
    EXPECT_EQ(shapes(), (std::vector<PointerShape>{PointerShape::Hand, PointerShape::Hand}));  // the default
    game.Key(game.game().window, vk::kP);
    EXPECT_TRUE(game.game().pointerKinds());
    EXPECT_EQ(shapes(), (std::vector<PointerShape>{PointerShape::ArrowUp, PointerShape::ArrowForward}));
    game.game().ShowNode(2);  // they last across nodes
    EXPECT_EQ(shapes(), (std::vector<PointerShape>{PointerShape::ArrowDown}));
    game.Key(game.game().window, vk::kP);
    EXPECT_EQ(shapes(), (std::vector<PointerShape>{PointerShape::Hand}));
}

}  // namespace
}  // namespace vaskar

namespace vaskar {
namespace {

// A click on the middle of any arrow of the game takes the way it marks,
// not a thing or another way in front of it (found by a player, who
// stepped back from a book and opened it again, on 16 close-ups).
TEST(ShippedArrows, EachTakesTheWayItMarks) {
    test::HeadlessGame game;
    game.StartGame();
    std::vector<std::string> astray;
    for (const auto& [age, build] : Ages(game.store)) {
        game.tables() = SceneTables{};
        build(game.tables());
        Window& window = game.game().window;
        for (std::size_t n = 0; n < game.tables().nodeTable.size(); ++n) {
            game.game().ShowNode(static_cast<int>(n));
            window.DeliverKeyDown(vk::kH, false);
            const auto& arrows = game.presenter().hintOverlay().arrows();
            for (std::size_t i = 0; i < arrows.size(); ++i) {
                const Control& arrow = *arrows[i];
                if (!arrow.visible) continue;
                const Control* hit = window.HitTest(arrow.left + arrow.width / 2, arrow.top + arrow.height / 2);
                const auto& spots = game.presenter().hotspots();
                const auto& targets = game.tables().nodeTable[n].target;
                const auto j = static_cast<std::size_t>(std::find(spots.begin(), spots.end(), hit) - spots.begin());
                if (j >= spots.size() || targets[j] != targets[i]) {  // another way there to the same place will do
                    astray.push_back(age + " node " + std::to_string(n) + " (" +
                                     game.tables().nodeTable[n].pictureName + ") way " + std::to_string(i));
                }
            }
            window.DeliverKeyUp(vk::kH);
        }
    }
    EXPECT_TRUE(astray.empty()) << ::testing::PrintToString(astray);
}

}  // namespace
}  // namespace vaskar
