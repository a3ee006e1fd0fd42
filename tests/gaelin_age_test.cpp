// The Gaelin age as a player visits it: the link in from book 2, the small
// map, the sphere that the monitor opens and closes, the lamp, journal 1 and
// the book home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/age_test.h"
#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Hotspot indexes start at 0, so -1 can stand for the map in the same step lists. Visit::Click
// must test for it before it looks a hotspot up.
constexpr int kMap = -1;  // a click on the small map under the scene, not on a hotspot

// A game in the library of the starting age, on the page of book 2.
struct Visit {
    // Each Visit owns a whole game, so a flag set in one test or table case cannot reach the next.
    // The initializer runs before the constructor body, which already uses g.
    std::unique_ptr<test::HeadlessGame> g = std::make_unique<test::HeadlessGame>();
    Visit() {
        g->StartGame();
        // Code 25 puts the page of book 2 on show, which LinkIn needs for its click. Clearing the
        // trace afterwards lets a test compare everything from the link onward with an exact list.
        g->game().Dispatch(25);
        g->trace.clear();
    }
    // Clicks hotspot i where it is the front-most control (a whole-picture
    // hotspot lies under the smaller ones), or the small map; says where it led.
    int Click(int i) {
        // A map click goes through the window like a player's click, not through the hotspot list.
        if (i == kMap) {
            g->Click(g->game().window, g->presenter().mapPicture());
            return g->NodeOnShow();
        }
        // A covered or hidden hotspot is a failure here, not a silent miss. The failure does not
        // stop the test. The -1 returned matches no node, so a comparison of the result fails too
        // and points at the step.
        if (!test::ClickFrontMost(*g, i)) {
            ADD_FAILURE() << "hotspot " << i << " of node " << g->NodeOnShow() << " cannot be clicked";
            return -1;
        }
        return g->NodeOnShow();
    }
    void LinkIn() { Click(1); }  // the picture on the page of book 2
    // Returns the stored word, not a truth value, so the tests hold it to exactly kTrue or kFalse.
    std::int16_t sphere() { return g->state().Word(Flag::GaelinSphereOpen); }
};

struct Step {
    int click;  // hotspot index, or kMap
    int node;   // the node it leads to
};

// Plays the steps in order; each mismatch names its step.
void Play(Visit& v, const std::vector<Step>& steps) {
    // A mismatch does not end the walk. After one wrong turn the later steps start from the wrong
    // node and may fail as well, so the first step reported is the one to look at.
    for (std::size_t s = 0; s < steps.size(); ++s) {
        EXPECT_EQ(v.Click(steps[s].click), steps[s].node) << "step " << s;
    }
}

// From the island map to the monitor with the sphere closed.
const std::vector<Step> kToTheMonitor{{2, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 11}, {3, 20}};

TEST(GaelinAge, BookTwoLinksToTheCaveMouthWithoutTheMap) {
    Visit v;
    v.LinkIn();
    EXPECT_EQ(v.g->trace,
              (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Gaelin.mp3", "node 0 gaelinstart"}));
    EXPECT_FALSE(v.g->presenter().mapPicture().visible);
    EXPECT_EQ(v.sphere(), kFalse);
    EXPECT_EQ(v.g->tables().nodeTable.size(), 22u);
    const Control& floorMap = *v.g->presenter().hotspots()[0];
    // Control positions count from the window, so the scene's own corner is subtracted. Units are
    // fifteenths of a pixel: 2760 is 184 pixels in from the left edge of the picture.
    EXPECT_EQ(floorMap.left - v.g->presenter().scenePicture().left, 2760);
    EXPECT_EQ(floorMap.width * floorMap.height, 975 * 855) << "one small region, the floor map";

    // The small map appears with node 1, not with the link. Tests that click kMap therefore take
    // this step first.
    EXPECT_EQ(v.Click(0), 1);
    EXPECT_TRUE(v.g->presenter().mapPicture().visible);
}

TEST(GaelinAge, EveryNodeShowsItsPictureAtItsSizeWithItsRegionsAndNoSound) {
    const struct {
        const char* picture;
        int width, height;  // pixels
        int regions;
        // clang-format off
    } nodes[] = {
        /*  0 */ {"gaelinstart", 360, 288, 1},     /*  1 */ {"gaelinmap", 480, 360, 3},
        /*  2 */ {"gaelinsphereclosed", 360, 270, 1}, /*  3 */ {"gaelinsphereopen", 360, 288, 1},
        /*  4 */ {"gaelinlinkbook", 360, 288, 1},  /*  5 */ {"vaskarlinkimage", 360, 288, 1},
        /*  6 */ {"gaelinhouse", 360, 288, 1},     /*  7 */ {"gaelindoor", 360, 288, 1},
        /*  8 */ {"gaelinroom", 360, 270, 1},      /*  9 */ {"gaelinroom1", 360, 270, 2},
        /* 10 */ {"gaelinroom2", 360, 270, 2},     /* 11 */ {"gaelindesk1", 360, 270, 4},
        /* 12 */ {"gaelindesk2", 360, 270, 4},     /* 13 */ {"gaelinbackroom", 360, 270, 3},
        /* 14 */ {"gaelinbigmap", 360, 270, 1},    /* 15 */ {"gaelinbarrel", 360, 270, 2},
        /* 16 */ {"gaelinlookback", 360, 270, 2},  /* 17 */ {"gaelinlamp", 360, 270, 2},
        /* 18 */ {"gaelinlampoff", 360, 270, 1},   /* 19 */ {"gaelinjournal", 360, 270, 2},
        /* 20 */ {"gaelinmonitor1", 288, 298, 2},  /* 21 */ {"gaelinmonitor2", 288, 298, 2},
    };
    // clang-format on
    Visit v;
    v.LinkIn();
    // The table's row index is the node number, so the sizes must agree before the loop dispatches
    // each row.
    ASSERT_EQ(v.g->tables().nodeTable.size(), std::size(nodes));
    for (int n = 0; n < static_cast<int>(std::size(nodes)); ++n) {
        SCOPED_TRACE(n);
        const auto& want = nodes[n];
        // The trace is emptied for every node so that one line is all it may hold. An effect or
        // music line beside the node line would break the equality, which is how the absence of
        // sound is checked.
        v.g->trace.clear();
        v.g->game().Dispatch(static_cast<std::int16_t>(n));
        EXPECT_EQ(v.g->trace, std::vector<std::string>{"node " + std::to_string(n) + " " + want.picture});
        const Control& scene = v.g->presenter().scenePicture();
        EXPECT_TRUE(scene.picture);
        // Fifteen units make a pixel: the monitor's 288 by 298 pixels become 4320 by 4470.
        EXPECT_EQ(scene.width, want.width * 15);
        EXPECT_EQ(scene.height, want.height * 15);
        int shown = 0;
        // The presenter's list can hold more controls than the node uses, so the visible ones are
        // counted, not the length of the list.
        for (const Control* h : v.g->presenter().hotspots()) shown += h->visible ? 1 : 0;
        EXPECT_EQ(shown, want.regions);
    }
    EXPECT_TRUE(v.g->system.Messages().empty()) << "every picture is in the store";
}

TEST(GaelinAge, PicturesOfOtherSizesPlaceTheirRegionsFromTheirOwnCorner) {
    const struct {
        int node, hotspot;
        int left, top, width, height;
        // clang-format off
    } cases[] = {
        {1, 0, 1560, 2760, 975, 615},  // the linking cave on the island map
        {1, 2, 3960, 1920, 495, 855},  // the study
        {20, 0, 0, 0, 4335, 4455},     // the whole monitor
        {21, 1, 1080, 3480, 2175, 735},  // its button
    };
    // clang-format on
    Visit v;
    v.LinkIn();
    for (const auto& c : cases) {
        // Packs both indexes into one number for the failure message: node 21, hotspot 1 shows as
        // 211. This stays readable while hotspot indexes are below 10.
        SCOPED_TRACE(c.node * 10 + c.hotspot);
        v.g->game().Dispatch(static_cast<std::int16_t>(c.node));
        const Control& scene = v.g->presenter().scenePicture();
        const Control& h = *v.g->presenter().hotspots()[static_cast<std::size_t>(c.hotspot)];
        // Pictures differ in size and may sit at different places in the window. Measuring from
        // the scene's corner keeps the expected numbers independent of that place.
        EXPECT_EQ(h.left - scene.left, c.left);
        EXPECT_EQ(h.top - scene.top, c.top);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
    }
}

// Walks from the island map; the flag picks every view of the sphere.
TEST(GaelinAge, TheMonitorButtonOpensAndClosesTheSphere) {
    // Takes the first list by value, so the shared path to the monitor is copied before the extra
    // steps go on its end.
    auto then = [](std::vector<Step> a, const std::vector<Step>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The button on node 20 leads to 21 and the one on 21 back to 20, so an odd number of presses
    // leaves the sphere open. The same hotspots then lead to other nodes: the room is 9 or 10, the
    // desk 11 or 12, the sphere 2 or 3, closed before open.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::int16_t sphere;
        // clang-format off
    } cases[] = {
        {"closed at first: the sphere only returns to the map", {{1, 2}, {0, 1}, {1, 2}}, kFalse},
        {"the study with the sphere closed",
         then(kToTheMonitor, {{0, 11}, {0, 9}, {1, 13}, {1, 14}, {0, 13}, {2, 15}, {0, 13}, {0, 16}, {1, 13},
                              {2, 15}, {1, 16}, {0, 11}, {1, 17}, {0, 11}, {2, 19}, {0, 11}}),
         kFalse},
        {"one press: every view shows the sphere open, and it is open",
         then(kToTheMonitor, {{1, 21}, {0, 12}, {0, 10}, {0, 12}, {3, 21}, {kMap, 1}, {2, 6}, {0, 7}, {0, 8},
                              {0, 10}, {1, 13}, {0, 16}, {0, 12}, {1, 17}, {0, 12}, {2, 19}, {0, 12},
                              {kMap, 1}, {1, 3}, {0, 4}, {0, 5}}),
         kTrue},
        {"a second press closes it again",
         then(kToTheMonitor, {{1, 21}, {1, 20}, {0, 11}, {0, 9}, {kMap, 1}, {1, 2}}), kFalse},
        {"three presses leave it open", then(kToTheMonitor, {{1, 21}, {1, 20}, {1, 21}, {kMap, 1}, {1, 3}}),
         kTrue},
        {"the open sphere, its book and its page have no way back but the map",
         then(kToTheMonitor, {{1, 21}, {kMap, 1}, {1, 3}, {kMap, 1}, {1, 3}, {0, 4}, {kMap, 1}, {1, 3}, {0, 4},
                              {0, 5}, {kMap, 1}, {0, 0}}),
         kTrue},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Visit v;
        v.LinkIn();
        // Every step list starts on the island map, node 1, so the walk from the cave mouth comes
        // first.
        EXPECT_EQ(v.Click(0), 1);
        Play(v, c.steps);
        // The nodes show what the player sees; this checks the flag behind them as well.
        EXPECT_EQ(v.sphere(), c.sphere);
    }
}

TEST(GaelinAge, TheMapUnderTheSceneLeadsToTheIslandMapFromAnywhere) {
    Visit v;
    v.LinkIn();
    // Brings the small map up. From then on it stays for node 0 too, although the link itself
    // shows node 0 without it.
    v.Click(0);
    for (int n = 0; n < 22; ++n) {
        SCOPED_TRACE(n);
        v.g->game().Dispatch(static_cast<std::int16_t>(n));
        ASSERT_TRUE(v.g->presenter().mapPicture().visible);
        EXPECT_EQ(v.Click(kMap), 1);
    }
    // The loop has shown nodes 3 and 21, the open views, by number. Showing them does not open the
    // sphere.
    EXPECT_EQ(v.sphere(), kFalse) << "the map changes no flag";
}

TEST(GaelinAge, TheDarkLampAnswersOnlyAtItsKnob) {
    Visit v;
    v.LinkIn();
    v.Click(0);
    Play(v, {{2, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 11}, {1, 17}, {1, 18}});
    const Control& scene = v.g->presenter().scenePicture();
    v.g->trace.clear();
    // Offsets from the picture's corner, in fifteenths of a pixel, spread over the scene but off
    // the knob.
    for (const auto& p : std::vector<std::pair<int, int>>{{600, 600}, {4800, 3600}, {1500, 2700}, {2700, 2000}}) {
        v.g->ClickAt(v.g->game().window, scene.left + p.first, scene.top + p.second);
    }
    // An empty trace says more than the node number: a region leading back to node 18 would leave
    // the number alone but write a node line.
    EXPECT_TRUE(v.g->trace.empty()) << "the dark picture is no region";
    EXPECT_EQ(v.g->NodeOnShow(), 18);
    EXPECT_EQ(v.Click(0), 17);
    EXPECT_EQ(v.sphere(), kFalse) << "the lamp changes nothing else";
}

TEST(GaelinAge, JournalOneOpensFromTheDeskAndReturnsThere) {
    Visit v;
    v.LinkIn();
    v.Click(0);
    Play(v, {{2, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 11}, {2, 19}});
    v.g->trace.clear();
    v.Click(1);
    // There is no music line here, unlike the opening of the sixth journal in the Elanif age.
    EXPECT_EQ(v.g->trace, (std::vector<std::string>{"hidden game", "shown journal", "journal 1 1"}));
    EXPECT_FALSE(v.g->game().window.Visible());
    v.g->Click(v.g->journal().window, v.g->journal().leaveButton());
    EXPECT_TRUE(v.g->game().window.Visible());
    EXPECT_EQ(v.g->NodeOnShow(), 19);
    EXPECT_EQ(v.g->program.sound.currentMusic(), 3) << "the age's music plays on";
    EXPECT_EQ(v.Click(0), 11);
}

TEST(GaelinAge, TheBookHomeLeadsToTheLibraryAndTheSphereStaysOpen) {
    Visit v;
    v.LinkIn();
    v.Click(0);
    Play(v, kToTheMonitor);
    Play(v, {{1, 21}, {kMap, 1}, {1, 3}, {0, 4}, {0, 5}});
    v.g->trace.clear();
    EXPECT_EQ(v.Click(0), 17);
    EXPECT_EQ(v.g->trace, (std::vector<std::string>{"effect Sound/LinkSound.wav", "music Sound/Vaskar.mp3",
                                                    "node 17 vaskarlibrary"}));
    EXPECT_FALSE(v.g->presenter().mapPicture().visible);
    EXPECT_EQ(v.sphere(), kTrue);

    // Back again: node 0 without the map, the sphere as it was left.
    v.g->game().Dispatch(25);
    EXPECT_EQ(v.Click(1), 0);
    EXPECT_FALSE(v.g->presenter().mapPicture().visible);
    EXPECT_EQ(v.Click(0), 1);
    // Node 3 instead of 2: the flag has outlived the change of age in both directions.
    EXPECT_EQ(v.Click(1), 3);
}

TEST(GaelinAge, ANewGameFindsTheSphereClosed) {
    Visit v;
    v.LinkIn();
    v.Click(0);
    Play(v, kToTheMonitor);
    v.Click(1);
    // Without an open sphere to begin with, finding it closed in the new game would prove nothing,
    // so the test stops here.
    ASSERT_EQ(v.sphere(), kTrue);
    v.g->Key(v.g->game().window, vk::kEscape);  // leave the game for the launcher
    v.g->Click(v.g->launcher().playButton());
    // Moves the test clock past the opening, after which the new game takes codes and clicks.
    v.g->system.Advance(GameWindow::kOpeningMs);
    v.g->game().Dispatch(25);
    EXPECT_EQ(v.Click(1), 0);
    EXPECT_FALSE(v.g->presenter().mapPicture().visible);
    EXPECT_EQ(v.Click(0), 1);
    EXPECT_EQ(v.Click(1), 2);
}

}  // namespace
}  // namespace vaskar
