// Where the game's tables put hotspots on each picture: every age the
// links table builds, node by node, with each hotspot's rectangle in the
// picture's pixels. The art is checked against these, so the art and the
// tables can never disagree.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vaskar::scenegen {

// Half-open pixel rectangle [x0, x1) x [y0, y1), clipped to the picture.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

struct TableHotspot {
    int index = 0;
    int target = 0;
    int left = 0, top = 0, width = 0, height = 0;  // twips from the picture's corner; 9999 = the picture's own

    // The rectangle on a picture of the given size.
    PixelRect Pixels(int pictureWidth, int pictureHeight) const;
};

// One node showing a picture.
struct TableNode {
    std::string age;  // the age's picture prefix
    int node = 0;
    std::vector<TableHotspot> hotspots;
};

// Every picture a node shows (names in capitals) and the nodes showing it;
// sequence frames and conversation pictures appear with no nodes.
std::map<std::string, std::vector<TableNode>> NodesByPicture();

}  // namespace vaskar::scenegen
