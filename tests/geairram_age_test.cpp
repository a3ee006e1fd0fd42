// The Geairram age as a player visits it: the link in from book 3, the walk
// to the hall, the chair panel that teaches the code in three stages, the
// door panel that clicks at each press and opens the door with its
// sequence, the star room with journal 2 and the book home.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/age_test.h"
#include "tests/art_numbers.h"
#include "tests/headless_game.h"
#include "tools/common/source_lines.h"

namespace vaskar {
namespace {

// The symbol buttons of both panels, as hotspot indexes; 0 is the way out
// (the red button of the chair panel, the whole door panel).
constexpr int kOut = 0, kRectangle = 1, kCircle = 2, kTriangle = 3;
// Shares index 1 with the rectangle without a clash: nodes 13, 16 and 20, where a star window
// waits, have two regions, the red button and the window, and no symbol buttons.
constexpr int kStarWindow = 1;
// The trace line of the door panel's sound, compared and counted as a whole line.
const std::string kClick = "effect Sound/DoorClick.wav";

// A game in the library of the starting age, on the page of book 3.
struct Visit {
    // A fresh game for each Visit keeps the table cases below independent of one another.
    std::unique_ptr<test::HeadlessGame> g = std::make_unique<test::HeadlessGame>();
    Visit() {
        g->StartGame();
        // Code 26 shows the page of book 3 while the starting age is loaded; LinkIn clicks its
        // picture. The trace is cleared so that it begins with the link.
        g->game().Dispatch(26);
        g->trace.clear();
    }
    // Clicks hotspot i where it is the front-most control (a whole-picture
    // hotspot lies under the smaller ones); says where it led.
    int Click(int i) {
        // Reports a hotspot that is hidden or covered and goes on. The -1 then stands in the list
        // that Clicks returns, at the place of the press that failed.
        if (!test::ClickFrontMost(*g, i)) {
            ADD_FAILURE() << "hotspot " << i << " of node " << g->NodeOnShow() << " cannot be clicked";
            return -1;
        }
        return g->NodeOnShow();
    }
    // Collects the node after each press, so one comparison checks the entire path and not just
    // its end.
    std::vector<int> Clicks(const std::vector<int>& hotspots) {
        std::vector<int> seen;
        for (int i : hotspots) seen.push_back(Click(i));
        return seen;
    }
    void LinkIn() { Click(1); }  // the picture on the page of book 3
    // Counts visible controls, because the presenter's list may be longer than the node's own
    // regions.
    int Shown() {
        int shown = 0;
        for (const Control* h : g->presenter().hotspots()) shown += h->visible ? 1 : 0;
        return shown;
    }
};

// The door code: circle, rectangle, rectangle; triangle, circle; rectangle,
// triangle, circle.
const std::vector<int> kCode{kCircle, kRectangle, kRectangle, kTriangle, kCircle, kRectangle, kTriangle, kCircle};

TEST(GeairramAge, BookThreeLinksToTheDoorInTheRock) {
    Visit v;
    v.LinkIn();
    EXPECT_EQ(v.g->trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Geairram1.mp3",
                                                    "node 0 geairramstart"}));
    // Of the 34 nodes, 10 to 21 are the chair panel and 22 to 29 the door panel. The single
    // animation is the opening of the door.
    EXPECT_EQ(v.g->tables().nodeTable.size(), 34u);
    EXPECT_EQ(v.g->tables().animationTable.size(), 1u);
    EXPECT_EQ(v.Clicks({0, 0, 0, 0, 0}), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(v.Click(0), 6);
}

TEST(GeairramAge, EveryNodeShowsItsPictureAtItsSizeAndOnlyTheDoorPanelClicks) {
    const struct {
        const char* picture;
        int width, height;  // pixels
        int regions;
        // clang-format off
    } nodes[] = {
        /*  0 */ {"geairramstart", 371, 288, 1},        /*  1 */ {"geairramdoorclosed", 360, 288, 1},
        /*  2 */ {"geairramdooropen", 360, 288, 1},     /*  3 */ {"geairramcave1", 360, 288, 1},
        /*  4 */ {"geairramcave2", 360, 288, 1},        /*  5 */ {"geairramobs1", 360, 288, 1},
        /*  6 */ {"geairramobs2", 360, 288, 2},         /*  7 */ {"geairramobs3", 360, 288, 2},
        /*  8 */ {"geairrammaindoor1", 360, 288, 2},    /*  9 */ {"geairramchair", 360, 288, 2},
        /* 10 */ {"geairramchair0", 500, 400, 4},       /* 11 */ {"geairramchair1", 500, 400, 4},
        /* 12 */ {"geairramchair2", 500, 400, 4},       /* 13 */ {"geairramchair3", 500, 400, 2},
        /* 14 */ {"geairramchair4", 500, 400, 4},       /* 15 */ {"geairramchair5", 500, 400, 4},
        /* 16 */ {"geairramchair6", 500, 400, 2},       /* 17 */ {"geairramchair7", 500, 400, 4},
        /* 18 */ {"geairramchair8", 500, 400, 4},       /* 19 */ {"geairramchair9", 500, 400, 4},
        /* 20 */ {"geairramchair10", 500, 400, 2},      /* 21 */ {"geairramchair11", 500, 400, 1},
        /* 22 */ {"geairramdoorpuzzle", 496, 255, 4},   /* 23 */ {"geairramdoorpuzzle", 496, 255, 4},
        /* 24 */ {"geairramdoorpuzzle", 496, 255, 4},   /* 25 */ {"geairramdoorpuzzle1", 496, 255, 4},
        /* 26 */ {"geairramdoorpuzzle1", 496, 255, 4},  /* 27 */ {"geairramdoorpuzzle2", 496, 255, 4},
        /* 28 */ {"geairramdoorpuzzle2", 496, 255, 4},  /* 29 */ {"geairramdoorpuzzle2", 496, 255, 4},
        /* 30 */ {"geairramstarroom2", 710, 676, 2},    /* 31 */ {"geairramjournal", 772, 473, 2},
        /* 32 */ {"geairramlinkbook", 772, 473, 2},     /* 33 */ {"vaskarlinkimage", 360, 288, 2},
    };
    // clang-format on
    Visit v;
    v.LinkIn();
    ASSERT_EQ(v.g->tables().nodeTable.size(), std::size(nodes));
    for (int n = 0; n < static_cast<int>(std::size(nodes)); ++n) {
        SCOPED_TRACE(n);
        const auto& want = nodes[n];
        const std::string shown = "node " + std::to_string(n) + " " + want.picture;
        // The door panel has one node for each of the eight presses, 22 to 29, although they share
        // three pictures. The node number is the count of right presses so far, plus 22.
        const bool doorPanel = n >= 22 && n <= 29;
        v.g->trace.clear();
        v.g->game().Dispatch(static_cast<std::int16_t>(n));
        // The click comes before the picture, so the order of the two lines matters.
        const std::vector<std::string> expected =
            doorPanel ? std::vector<std::string>{kClick, shown} : std::vector<std::string>{shown};
        EXPECT_EQ(v.g->trace, expected);
        const Control& scene = v.g->presenter().scenePicture();
        EXPECT_TRUE(scene.picture);
        // Fifteen units make a pixel: the door panel's 496 by 255 pixels become 7440 by 3825.
        EXPECT_EQ(scene.width, want.width * 15);
        EXPECT_EQ(scene.height, want.height * 15);
        EXPECT_EQ(v.Shown(), want.regions);

        v.g->trace.clear();
        // Adding 800 shows the same node without its sound: 822 shows node 22 with no click. For
        // nodes outside the door panel both codes leave the same trace.
        v.g->game().Dispatch(static_cast<std::int16_t>(800 + n));
        EXPECT_EQ(v.g->trace, std::vector<std::string>{shown}) << "the silent code plays no node sound";
    }
    EXPECT_TRUE(v.g->system.Messages().empty()) << "every picture is in the store";
}

TEST(GeairramAge, TheHallLeadsToTheChairAndTheMainDoor) {
    const struct {
        int from;
        std::vector<int> clicks, nodes;
        // clang-format off
    } cases[] = {
        {6, {1, kOut}, {9, 6}},            // the chair and back
        {6, {0, 0, 0}, {8, 7, 6}},         // the main door, beside it, the hall
        {7, {1, 1}, {8, 22}},              // the right edge to the main door and its panel
        {9, {1, kOut, kOut}, {10, 9, 6}},  // the chair's button opens its panel
        {22, {kOut}, {8}},                 // off the door panel
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Visit v;
        v.LinkIn();
        // Jumping straight to the starting node is enough, since these ways depend on the node
        // alone.
        v.g->game().Dispatch(static_cast<std::int16_t>(c.from));
        EXPECT_EQ(v.Clicks(c.clicks), c.nodes);
    }
}

TEST(GeairramAge, TheChairPanelTeachesTheCodeInThreeStages) {
    // A node stands for the progress made, and the stages start at 10, 14 and 17. A wrong symbol
    // goes back to the start of its own stage and is not counted as a first press: from 11 a
    // second circle leads to 10, not to 11 again. Likewise in stage 3 a circle on node 18 leads
    // back to 17.
    const struct {
        const char* name;
        int from;
        std::vector<int> clicks, nodes;
        // clang-format off
    } cases[] = {
        {"the whole code, each constellation put in its window",
         10,
         {kCircle, kRectangle, kRectangle, kStarWindow, kTriangle, kCircle, kStarWindow, kRectangle, kTriangle,
          kCircle, kStarWindow},
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"a wrong symbol restarts stage 1", 10, {kCircle, kRectangle, kTriangle}, {11, 12, 10}},
        {"wrong from the first press", 10, {kRectangle, kTriangle, kCircle, kCircle}, {10, 10, 11, 10}},
        {"stage 2 restarts at its own start", 14, {kRectangle, kTriangle, kTriangle, kTriangle, kCircle},
         {14, 15, 14, 15, 16}},
        {"stage 3 restarts at its own start", 17, {kRectangle, kTriangle, kRectangle, kRectangle, kCircle},
         {18, 19, 17, 18, 17}},
        {"the red button leaves at the start", 10, {kOut}, {9}},
        {"the red button leaves mid-stage", 18, {kOut}, {9}},
        {"the red button leaves a constellation in the sky", 16, {kOut}, {9}},
        {"the red button leaves the finished panel", 21, {kOut}, {9}},
        {"the panel remembers nothing: the chair's button starts stage 1", 19, {kOut, 1}, {9, 10}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Visit v;
        v.LinkIn();
        // Any point of the puzzle can be entered by its number, because no flag or counter stands
        // beside the node.
        v.g->game().Dispatch(static_cast<std::int16_t>(c.from));
        EXPECT_EQ(v.Clicks(c.clicks), c.nodes);
    }
}

// Under each star window the chair's art lights the symbols of the stage
// that filled it (0 rectangle, 1 circle, 2 triangle): pressed on the chair
// they win that window, and all of them in turn are the door's code.
TEST(GeairramAge, TheSymbolsUnderTheStarWindowsAreTheStagesOfTheCode) {
    // Reads the art's source when the test runs, so the source tree must be present at that path.
    // This ties the drawn symbols to the code without copying them by hand.
    const std::string world = tools::ReadTextFile(std::filesystem::path(VASKAR_SOURCE_DIR) / "art/geairram/world.inc");
    const std::vector<int> symbols = test::DeclaredNumbers(world, "StageSymbols");
    const std::vector<int> starts = test::DeclaredNumbers(world, "StageStart");
    // Three stages need four bounds, the last being the end of the list. Stages of three, two and
    // three symbols give 0, 3, 5 and 8.
    ASSERT_EQ(starts.size(), 4u);
    ASSERT_EQ(starts.back(), static_cast<int>(symbols.size()));
    std::vector<int> code;
    // The art counts symbols from 0 and the hotspots from kRectangle, which is 1. A drawn 2, the
    // triangle, thus becomes hotspot 3. The three hotspot constants must keep the art's order for
    // this sum to hold.
    for (int symbol : symbols) code.push_back(kRectangle + symbol);
    EXPECT_EQ(code, kCode);
    // The node where each stage starts and the node that shows its star window once the stage is
    // solved.
    const struct { int from, window; } stages[] = {{10, 13}, {14, 16}, {17, 20}};
    for (std::size_t s = 0; s < std::size(stages); ++s) {
        SCOPED_TRACE(s + 1);
        Visit v;
        v.LinkIn();
        v.g->game().Dispatch(static_cast<std::int16_t>(stages[s].from));
        // An empty stage would leave Clicks with an empty list, and calling back() on that is
        // undefined, so the test stops first.
        ASSERT_LT(starts[s], starts[s + 1]);
        const std::vector<int> stage(code.begin() + starts[s], code.begin() + starts[s + 1]);
        // The last node decides: a wrong symbol anywhere in the stage restarts it, and the presses
        // then run out before the window is reached.
        EXPECT_EQ(v.Clicks(stage).back(), stages[s].window);
    }
}

TEST(GeairramAge, TheStarWindowsLieWhereEachConstellationGoes) {
    // The windows stand in a row, 1200 units or 80 pixels apart. Each is 1095 wide, which leaves
    // 105 units between neighbours.
    const struct { int node, left; } windows[] = {{13, 2040}, {16, 3240}, {20, 4440}};
    Visit v;
    v.LinkIn();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.node);
        v.g->game().Dispatch(static_cast<std::int16_t>(w.node));
        const Control& scene = v.g->presenter().scenePicture();
        // The red button must lie at the same place under all three pictures; only the window
        // moves along.
        const Control& red = *v.g->presenter().hotspots()[kOut];
        const Control& window = *v.g->presenter().hotspots()[kStarWindow];
        EXPECT_EQ(red.left - scene.left, 120);
        EXPECT_EQ(red.top - scene.top, 3960);
        EXPECT_EQ(window.left - scene.left, w.left);
        EXPECT_EQ(window.top - scene.top, 2640);
        EXPECT_EQ(window.width, 1095);
        EXPECT_EQ(window.height, 735);
    }
}

TEST(GeairramAge, TheDoorPanelWantsAllEightPressesInOneRunAndClicksAtEach) {
    const struct {
        const char* name;
        std::vector<int> clicks, nodes;
        // clang-format off
    } cases[] = {
        {"seven right presses", {kCode.begin(), kCode.end() - 1}, {23, 24, 25, 26, 27, 28, 29}},
        {"a wrong press on the first node", {kRectangle, kTriangle}, {22, 22}},
        {"a wrong press on node 28 starts the whole code again",
         {kCircle, kRectangle, kRectangle, kTriangle, kCircle, kRectangle, kCircle, kCircle},
         {23, 24, 25, 26, 27, 28, 22, 23}},
        {"a wrong last press", {kCircle, kRectangle, kRectangle, kTriangle, kCircle, kRectangle, kTriangle, kTriangle},
         {23, 24, 25, 26, 27, 28, 29, 22}},
        {"off the panel halfway", {kCircle, kRectangle, kRectangle, kOut}, {23, 24, 25, 8}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Visit v;
        v.LinkIn();
        // Enters from the main door, not by code 22, because the way in has to be checked as well.
        v.g->game().Dispatch(8);
        v.g->trace.clear();
        EXPECT_EQ(v.Click(1), 22);
        // Node 22 clicks when its plain number is dispatched, so the door's hotspot has to show it
        // the silent way. The wrong presses that lead back to 22 do click.
        EXPECT_EQ(v.g->trace, std::vector<std::string>{"node 22 geairramdoorpuzzle"}) << "no click on the way in";
        v.g->trace.clear();
        // A wrong press returns to 22 and is used up by that: the circle pressed on node 28 gives
        // 22, not 23, and the next circle starts the code.
        EXPECT_EQ(v.Clicks(c.clicks), c.nodes);
        int clicks = 0;
        for (const auto& line : v.g->trace) clicks += line == kClick ? 1 : 0;
        const bool leftThePanel = c.nodes.back() == 8;
        // Right and wrong presses both click, but leaving does not. In the halfway case four
        // hotspots are clicked, the last one leads to node 8, and three clicks are expected.
        EXPECT_EQ(clicks, static_cast<int>(c.clicks.size()) - (leftThePanel ? 1 : 0)) << "one click a press";
    }
}

TEST(GeairramAge, TheEighthPressOpensTheDoorOntoTheStarRoom) {
    Visit v;
    v.LinkIn();
    v.g->game().Dispatch(8);
    v.Click(1);
    // Seven right presses reach node 29. The eighth is made apart, with the trace cleared, because
    // it starts the sequence instead of showing a node.
    v.Clicks({kCode.begin(), kCode.end() - 1});
    v.g->trace.clear();
    v.Click(kCircle);
    // At the press itself only the music changes; the click and the first frame wait for the first
    // tick.
    EXPECT_EQ(v.g->trace, std::vector<std::string>{"music Sound/Geairram2.mp3"});
    // With no hotspot visible the player cannot disturb the sequence while it runs.
    EXPECT_EQ(v.Shown(), 0);
    const Control& scene = v.g->presenter().scenePicture();
    // Copies the numbers, since scene is a reference to a control that changes with each frame.
    const int left = scene.left, top = scene.top;

    const struct {
        std::vector<std::string> lines;
        int width, height;  // pixels of what is on show afterwards
        // clang-format off
    } ticks[] = {
        {{kClick, "frame 0 0 geairramdoorpuzzle3"}, 496, 255},
        {{"frame 0 1 geairrammaindoor2"}, 360, 288},
        {{"frame 0 2 geairramstarroom1"}, 476, 366},
        {{"node 30 geairramstarroom2"}, 710, 676},
    };
    // clang-format on
    for (std::size_t t = 0; t < std::size(ticks); ++t) {
        SCOPED_TRACE(t + 1);
        v.g->trace.clear();
        // Repeated before every tick, so the spot is tried while the panel and each of the frames
        // is on show.
        v.g->ClickAt(v.g->game().window, left + 3600, top + 1200);  // where the circle was: nothing answers
        // Checks both sides of the limit: nothing after 999 ms, the next picture at 1000. Four
        // ticks make the door take 4000 ms.
        v.g->system.Advance(999);
        EXPECT_TRUE(v.g->trace.empty());
        v.g->system.Advance(1);
        EXPECT_EQ(v.g->trace, ticks[t].lines);
        EXPECT_EQ(scene.width, ticks[t].width * 15);
        EXPECT_EQ(scene.height, ticks[t].height * 15);
        // The last tick shows an ordinary node, not a frame. It may take a new corner for its own
        // size, and its regions are back, so these two checks stop before it.
        if (t + 1 < std::size(ticks)) {
            EXPECT_EQ(scene.left, left) << "a frame keeps the corner";
            EXPECT_EQ(v.Shown(), 0);
        }
    }
    EXPECT_EQ(v.g->NodeOnShow(), 30);
    EXPECT_EQ(v.Shown(), 2);
    EXPECT_FALSE(v.g->game().sequences().Running());
    // The second piece of music, begun by the eighth press, is still the current one in the star
    // room.
    EXPECT_EQ(v.g->program.sound.currentMusic(), 13);
    EXPECT_TRUE(v.g->system.Messages().empty());
}

TEST(GeairramAge, TheStarRoomHoldsJournalTwoAndTheBookHome) {
    Visit v;
    v.LinkIn();
    v.g->game().Dispatch(30);
    // From the star room and back: hotspot 0 opens journal node 31, hotspot 1 the linking book on
    // 32, and 0 returns from both. The last press goes on from the book to its page, node 33.
    EXPECT_EQ(v.Clicks({0, 0, 1, 0, 1, 1}), (std::vector<int>{31, 30, 32, 30, 32, 33}));
    EXPECT_EQ(v.Click(0), 32) << "the upper part of the page returns to the book";

    v.g->game().Dispatch(31);
    v.g->trace.clear();
    v.Click(1);
    EXPECT_EQ(v.g->trace, (std::vector<std::string>{"hidden game", "shown journal", "journal 2 1"}));
    v.g->Click(v.g->journal().window, v.g->journal().leaveButton());
    EXPECT_TRUE(v.g->game().window.Visible());
    // Leaving the journal returns to the node it was opened from, not to the star room.
    EXPECT_EQ(v.g->NodeOnShow(), 31);

    v.g->game().Dispatch(33);
    v.g->trace.clear();
    EXPECT_EQ(v.Click(1), 17);
    EXPECT_EQ(v.g->trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                    "node 17 vaskarlibrary"}));
}

TEST(GeairramAge, NothingRemembersTheOpenDoor) {
    Visit v;
    v.LinkIn();
    v.g->game().Dispatch(8);
    v.Click(1);
    v.Clicks(kCode);
    // The four ticks of the opening sequence in one go; with less time the node on show would not
    // yet be 30.
    v.g->system.Advance(4000);
    ASSERT_EQ(v.g->NodeOnShow(), 30);
    v.g->game().Dispatch(33);
    v.Click(1);
    // The page of the book home has loaded the starting age, where 26 is the page of book 3. In
    // this age's own table 26 is a door panel node.
    v.g->game().Dispatch(26);
    v.g->trace.clear();
    EXPECT_EQ(v.Click(1), 0);
    EXPECT_EQ(v.g->trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Geairram1.mp3",
                                                    "node 0 geairramstart"}));
    EXPECT_EQ(v.Clicks({0, 0, 0, 0, 0, 0, 0}), (std::vector<int>{1, 2, 3, 4, 5, 6, 8}));
    // The main door leads to the start of the panel again, so the code has to be entered anew on
    // every visit.
    EXPECT_EQ(v.Click(1), 22);
    // The flags are named one by one, so a flag added to the game is not covered until it is
    // listed here.
    for (Flag flag : {Flag::GaelinSphereOpen, Flag::CissarSafeOpen, Flag::TaigaStaffGlowing, Flag::AlevWrenchOut,
                      Flag::HasKey, Flag::FinalJournalRead}) {
        EXPECT_FALSE(v.g->state()[flag]) << "the age keeps no flag";
    }
}

}  // namespace
}  // namespace vaskar
