/*
 * Writes the hint lines of one picture, one for each label in the row's order. A way needs only
 * its direction, while an object is looked up in the ID render and its pixels are written as
 * horizontal runs.
 */
#include "tools/scenegen/hint_file.h"

#include <algorithm>
#include <stdexcept>

#include "tools/scenegen/pov_source.h"

namespace vaskar::scenegen {

namespace {

// The rows of pixels of thing k, as "Y,X,LENGTH" words.
std::string Runs(const IdImage& ids, int k) {
    std::string text;
    for (int y = 0; y < ids.height; ++y) {
        for (int x = 0; x < ids.width;) {
            auto at = [&](int u) { return IdOfPixel(ids.pixels[static_cast<std::size_t>(y) * ids.width + u]) == k; };
            if (!at(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < ids.width && at(x)) ++x;
            // A thing covering x 10 to 12 on row 4 adds ` 4,10,3`. The leading space separates the
            // run from the thing's name or the run before it.
            text += ' ' + std::to_string(y) + ',' + std::to_string(start) + ',' + std::to_string(x - start);
        }
    }
    return text;
}

}  // namespace

std::string HintLines(const SceneRow& row, const IdImage* ids) {
    const auto things = IdThings(row);
    std::string text;
    for (const HotspotLabel& label : row.labels) {
        text += row.picture + (label.role == HotspotRole::Way ? " way " : " object ") + (label.byTarget ? "to " : "") +
                std::to_string(label.index) + ' ';
        if (label.role == HotspotRole::Way) {
            text += std::string(WayWord(label.direction)) + '\n';
            continue;
        }
        if (!ids) throw std::runtime_error(row.source + ": " + row.picture + " has no ID render");
        // IDs start at 1 in the order of IdThings, so the first thing is 1.
        const int k = static_cast<int>(std::find(things.begin(), things.end(), label.thing) - things.begin()) + 1;
        text += label.thing + Runs(*ids, k) + '\n';
    }
    return text;
}

}  // namespace vaskar::scenegen
