#include "engine/age_rows.h"

#include <algorithm>

namespace vaskar {

void FillNodeTable(DataModule& data, const std::string& prefix, const std::vector<NodeRow>& rows) {
    data.agePrefix = prefix;
    data.nodeTable.assign(rows.size(), SceneNode{});
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const NodeRow& row = rows[n];
        SceneNode& node = data.nodeTable[n];
        const std::size_t count = std::min<std::size_t>(row.hotspots.size(), kMaxHotspots);
        node.lastHotspot = static_cast<std::uint8_t>(count == 0 ? 0 : count - 1);
        node.pictureName = row.fullName ? row.picture : prefix + row.picture;
        for (std::size_t i = 0; i < count; ++i) {
            const HotspotRow& h = row.hotspots[i];
            node.target[i] = h.target;
            node.left[i] = h.left;
            node.top[i] = h.top;
            node.width[i] = h.width;
            node.height[i] = h.height;
        }
        node.soundNumber = row.sound;
    }
}

}  // namespace vaskar
