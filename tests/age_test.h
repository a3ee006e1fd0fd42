// What the age tests share: a game on the headless backend and the ways to
// walk an age by clicks, each saying which node is on show afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_game.h"

namespace vaskar::test {

struct AgeTest : ::testing::Test {
    HeadlessGame g;

    // Clicks hotspot i where it is the front-most control: its middle, or
    // else just inside one of its corners.
    int Click(int i) {
        const Control& c = *g.presenter().hotspots[static_cast<std::size_t>(i)];
        const int points[][2] = {{c.left + c.width / 2, c.top + c.height / 2},
                                 {c.left + 30, c.top + 30},
                                 {c.left + c.width - 30, c.top + 30},
                                 {c.left + 30, c.top + c.height - 30},
                                 {c.left + c.width - 30, c.top + c.height - 30}};
        for (const auto& p : points) {
            // The click lands in the middle of its pixel.
            const int x = TwipsToPixels(p[0]), y = TwipsToPixels(p[1]);
            if (g.game().form.HitTest(PixelsToTwips(x) + 7, PixelsToTwips(y) + 7) == &c) {
                g.game().form.DeliverClick(x, y);
                return g.NodeOnShow();
            }
        }
        ADD_FAILURE() << "hotspot " << i << " lies under later ones at its middle and corners";
        return g.NodeOnShow();
    }
    // Clicks just inside hotspot i's top-left corner.
    int ClickCorner(int i) {
        const Control& c = *g.presenter().hotspots[static_cast<std::size_t>(i)];
        g.ClickAt(g.game().form, c.left + 30, c.top + 30);
        return g.NodeOnShow();
    }
    // Clicks a point of the scene picture, in twips from its corner.
    int ClickPicture(int x, int y) {
        const Control& scene = g.presenter().scenePicture;
        g.ClickAt(g.game().form, scene.left + x, scene.top + y);
        return g.NodeOnShow();
    }
    // Clicks hotspots in turn; the nodes they led to.
    std::vector<int> Walk(const std::vector<int>& clicks) {
        std::vector<int> seen;
        for (int i : clicks) seen.push_back(Click(i));
        return seen;
    }
    // Presents node n of the age on show, as its action code does.
    void GoTo(int node) { g.game().Dispatch(static_cast<std::int16_t>(node)); }
    // The picture of the node on show.
    std::string Picture() {
        return g.tables().nodeTable[static_cast<std::size_t>(g.NodeOnShow())].pictureName;
    }
};

}  // namespace vaskar::test
