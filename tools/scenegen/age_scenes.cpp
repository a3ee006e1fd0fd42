/*
 * Turns the game's scene tables into a map from picture name to the nodes that show it, with their
 * hotspots. NodesByPicture builds each linked age into fresh tables and copies out what it needs;
 * Pixels later converts a stored hotspot, still in twips, for a picture of known size.
 */
#include "tools/scenegen/age_scenes.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "ages/builders.h"
#include "engine/scene_tables.h"
#include "media/resource_store.h"

namespace vaskar::scenegen {

namespace {

constexpr int kTwipsPerPixel = 15;

// Names differing only in case must share one map entry. The unsigned char parameter matters, as
// toupper is undefined for negative values.
std::string Capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

int Clip(int value, int limit) { return std::clamp(value, 0, limit); }

}  // namespace

PixelRect TableHotspot::Pixels(int pictureWidth, int pictureHeight) const {
    const int x = left / kTwipsPerPixel;
    const int y = top / kTwipsPerPixel;
    // The full-size mark is compared before dividing, since it is not a length in twips.
    const int w = width == kFullSize ? pictureWidth : width / kTwipsPerPixel;
    const int h = height == kFullSize ? pictureHeight : height / kTwipsPerPixel;
    // The far edges are computed from the unclipped corner: a left of -150 and a width of 1500
    // twips span -10 to 90, clipped to 0 to 90. A hotspot wholly outside ends up with no area.
    return {Clip(x, pictureWidth), Clip(y, pictureHeight), Clip(x + w, pictureWidth), Clip(y + h, pictureHeight)};
}

std::map<std::string, std::vector<TableNode>> NodesByPicture() {
    // The builders read only the conversation's words from the store.
    const ResourceStore empty{std::span<const std::uint8_t>{}};
    std::map<std::string, std::vector<TableNode>> pictures;
    for (const auto& link : AgeLinks(empty)) {
        SceneTables tables;
        link.build(tables);
        for (std::size_t n = 0; n < tables.nodeTable.size(); ++n) {
            const SceneNode& node = tables.nodeTable[n];
            TableNode seen{tables.agePrefix, static_cast<int>(n), {}};
            // lastHotspot is an inclusive index, so a negative one means no hotspots.
            for (int i = 0; i <= node.lastHotspot && i < kMaxHotspots; ++i) {
                seen.hotspots.push_back({i, node.target[i], node.left[i], node.top[i], node.width[i], node.height[i]});
            }
            pictures[Capitals(node.pictureName)].push_back(std::move(seen));
        }
        for (const auto& sequence : tables.animationTable) {
            for (int k = 0; k <= sequence.lastFrame && k < kMaxFrames; ++k) {
                // Indexing alone creates the entry, and leaves nodes already listed there
                // untouched.
                pictures[Capitals(sequence.framePicture[k])];
            }
        }
        for (const auto& entry : tables.dialogueTable) {
            pictures[Capitals(entry.pictureName)];
        }
    }
    pictures.erase("");
    return pictures;
}

}  // namespace vaskar::scenegen
