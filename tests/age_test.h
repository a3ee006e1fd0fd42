// What the age tests share: a game on the headless backend and the ways to
// walk an age by clicks, each saying which node is on show afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless_game.h"

namespace vaskar::test {

// Clicks hotspot i of the node on show where it is the front-most control
// (a whole-picture hotspot lies under the smaller ones): its middle, or else
// just inside one of its corners. False, clicking nothing, when later
// hotspots cover all of those.
inline bool ClickFrontMost(HeadlessGame& g, int i) {
    const Control& c = *g.presenter().hotspots()[static_cast<std::size_t>(i)];
    const int points[][2] = {{c.left + c.width / 2, c.top + c.height / 2},
                             {c.left + 30, c.top + 30},
                             {c.left + c.width - 30, c.top + 30},
                             {c.left + 30, c.top + c.height - 30},
                             {c.left + c.width - 30, c.top + c.height - 30}};
    for (const auto& p : points) {
        const int x = TwipsToPixels(p[0]), y = TwipsToPixels(p[1]);
        if (g.game().window.HitTest(PixelCentreTwips(x), PixelCentreTwips(y)) == &c) {
            g.game().window.DeliverClick(x, y);
            return true;
        }
    }
    return false;
}

struct AgeTest : ::testing::Test {
    HeadlessGame g;

    // Clicks hotspot i where it is the front-most control (ClickFrontMost).
    int Click(int i) {
        if (!ClickFrontMost(g, i))
            ADD_FAILURE() << "hotspot " << i << " lies under later ones at its middle and corners";
        return g.NodeOnShow();
    }
    // Clicks just inside hotspot i's top-left corner.
    int ClickCorner(int i) {
        const Control& c = *g.presenter().hotspots()[static_cast<std::size_t>(i)];
        g.ClickAt(g.game().window, c.left + 30, c.top + 30);
        return g.NodeOnShow();
    }
    // Clicks a point of the scene picture, in twips from its corner.
    int ClickPicture(int x, int y) {
        const Control& scene = g.presenter().scenePicture();
        g.ClickAt(g.game().window, scene.left + x, scene.top + y);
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
    std::string Picture() { return g.tables().nodeTable[static_cast<std::size_t>(g.NodeOnShow())].pictureName; }
};

}  // namespace vaskar::test
