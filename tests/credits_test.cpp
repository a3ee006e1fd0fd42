// The credits: four pages in order from each of the three ways in, and back
// to the launcher from any page.
#include <gtest/gtest.h>

#include "frontend/credits.h"
#include "tests/headless_game.h"

namespace vaskar {
namespace {

// The credits run inside a whole headless program and are judged by its trace, which gets a line
// as windows, sounds and nodes change. Each page is a node whose hotspot 0 leads to the next, so
// repeated clicks walk through this list, and the click on the last page closes the game window
// and shows the launcher. The final test needs no program and builds the scenes into bare tables.
const std::vector<std::string> kPages = {"node 0 datacr1", "node 1 datacr2", "node 2 datacr3", "node 3 datacr4"};

// Clicks through the pages from the first; returns the node lines traced.
std::vector<std::string> WalkThePages(test::HeadlessGame& g) {
    std::vector<std::string> pages;
    for (int page = 0; page < 4; ++page) {
        // Read before the click, which leaves the page. The first page must already be on show
        // when the walk begins, and the fourth click leaves the credits.
        pages.push_back(g.Last());
        g.ClickHotspot(0);
    }
    return pages;
}

TEST(Credits, FromTheLauncherAndBack) {
    test::HeadlessGame g("Qzorb");
    g.program.Start();
    g.trace.clear();
    g.Click(g.launcher().creditsButton());
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden launcher", "shown game", "effect Sound/LinkSound.wav",
                                                 "music Sound/CreditsKey.mp3", "node 0 datacr1"}));
    // This key outlines the hotspots. The loop finds the outline on each page, so it must outlast
    // the change of node.
    g.Key(g.game().window, vk::kX);
    for (int page = 0; page < 4; ++page) {
        int outlined = 0;
        // Only outlined hotspots that are also visible count, so a border left on a hidden one
        // does no harm.
        for (const Control* h : g.presenter().hotspots()) outlined += h->visible && h->border;
        EXPECT_EQ(outlined, 1) << "page " << page;
        EXPECT_EQ(g.Last(), kPages[static_cast<std::size_t>(page)]);
        g.ClickHotspot(0);
    }
    EXPECT_FALSE(g.game().window.Visible());
    EXPECT_TRUE(g.launcher().window.Visible());
    EXPECT_EQ(g.sound.music, "Sound/Launcher.mp3");
}

TEST(Credits, TheEndPicturesLeadToTheirOwnMusic) {
    const struct {
        int code;
        std::string music;
    } cases[] = {{931, "music Sound/CreditsKey.mp3"}, {929, "music Sound/CreditsNokey.mp3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::HeadlessGame g;
        g.StartGame();
        g.game().Dispatch(static_cast<std::int16_t>(c.code));
        // Each code brings up its own picture over the window, and the click has to land on that
        // one.
        const Control& picture = c.code == 931 ? g.game().endPicture() : g.game().gameOverPicture();
        // Leaves only what the click causes. Unlike the way in from the launcher, no link sound
        // comes before the music.
        g.trace.clear();
        g.Click(g.game().window, picture);
        EXPECT_EQ(g.trace, (std::vector<std::string>{c.music, "node 0 datacr1"}));
        EXPECT_FALSE(picture.visible);
        EXPECT_EQ(WalkThePages(g), kPages);
        EXPECT_TRUE(g.launcher().window.Visible());
    }
}

TEST(Credits, EscapeOrTheCloseBoxOnAnyPageReturnsToTheLauncher) {
    for (int page = 0; page < 4; ++page) {
        // A fresh game for each of the eight pairs of page and way out, as either way ends the
        // credits.
        for (bool escape : {true, false}) {
            test::HeadlessGame g;
            g.program.Start();
            g.Click(g.launcher().creditsButton());
            // From node 0, as many clicks as the page's index: two for page 2.
            for (int i = 0; i < page; ++i) g.ClickHotspot(0);
            if (escape) {
                g.Key(g.game().window, vk::kEscape);
            } else {
                g.game().window.DeliverClose();
            }
            EXPECT_TRUE(g.launcher().window.Visible()) << page;
            EXPECT_EQ(g.sound.music, "Sound/Launcher.mp3");
        }
    }
}

TEST(Credits, WithSoundOffThePagesAreSilentUntilSoundComesBack) {
    test::HeadlessGame g;
    g.program.Start();
    g.Key(g.launcher().window, vk::kS);
    g.trace.clear();
    g.Click(g.launcher().creditsButton());
    // The two halts stand where the link sound and the music stand with sound on. The page itself
    // comes up as usual.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden launcher", "shown game", "halt", "halt", "node 0 datacr1"}));
    g.Key(g.game().window, vk::kS);
    // Sound coming back starts the credits' own track, so the choice of music is kept through the
    // silence.
    EXPECT_EQ(g.Last(), "music Sound/CreditsKey.mp3");
}

TEST(Credits, BuildingThePagesLeavesTheOtherTablesAlone) {
    SceneTables tables;
    // Sizes that are not those of empty tables, so that a builder clearing or refilling them would
    // be noticed.
    tables.animationTable.resize(2);
    tables.dialogueTable.resize(15);
    BuildCreditsScenes(tables);
    EXPECT_EQ(tables.agePrefix, "data");
    ASSERT_EQ(tables.nodeTable.size(), 4u);
    // The last page's hotspot carries the code that closes the game window and returns to the
    // launcher.
    EXPECT_EQ(tables.nodeTable[3].target[0], 932);
    EXPECT_EQ(tables.animationTable.size(), 2u);
    EXPECT_EQ(tables.dialogueTable.size(), 15u);
}

}  // namespace
}  // namespace vaskar
