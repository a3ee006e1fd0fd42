/*
 * Draws the hint marks over a scene: an arrow for a way and one shared outline picture for the
 * things. HintOverlay makes its controls once, hidden, and Show reuses them, clearing the last
 * marks before it places new ones. For a way it cuts the hotspot to the picture and asks
 * ArrowPlaceClearOf for a spot not covered by hotspots in front; things are gathered and drawn
 * together by ThingOutlines. Places are in twips, while outlines are worked out in pixels.
 */
#include "engine/hint_overlay.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "media/resource_picture.h"
#include "platform/twips.h"

namespace vaskar {

namespace {

// At 15 twips to the pixel the arrow is 480 twips across and the margin 45.
constexpr int kArrowTwips = 32 * kTwipsPerPixel;
constexpr int kMarginTwips = 3 * kTwipsPerPixel;
// The outline: a warm white on the thing's edge and next to it, fading,
// with a dark rim a pixel further either side, so that it shows on a pale
// picture as well as on a dark one.
constexpr std::uint8_t kOutlineColour[][3] = {{255, 236, 170}, {255, 236, 170}, {40, 28, 16}};
// Opacity by distance from the edge, under the same index as kOutlineColour: 0 on the edge, 1
// beside it, 2 the rim.
constexpr std::uint8_t kOutlineAlpha[] = {230, 160, 150};

Control& Mark(Window& window, const std::string& name) {
    Control& mark = window.Add(ControlKind::Picture, name);
    mark.enabled = false;  // clicks pass through to the hotspot underneath
    return mark;
}

}  // namespace

PointerShape PointerFor(const HotspotHint* hint) {
    if (!hint || hint->kind != HotspotHint::Kind::Way) return PointerShape::Hand;
    // The direction's enum value is the index, so kArrowPictures must keep the order of the enum.
    return kArrowPictures[static_cast<std::size_t>(hint->direction)].pointer;
}

// Marks each thing's pixels, finds its edge pixels, and notes around them how far the nearest edge
// is. A lone pixel gets distance 0, the 8 around it 1 and the 16 around those 2, so the line runs
// on both sides of an edge.
ImagePtr ThingOutlines(const std::vector<const std::vector<PixelRun>*>& things, int width, int height) {
    auto image = Image::Make(width, height);
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    // Distance in pixels (up to 3) from the nearest edge of a thing.
    std::vector<std::uint8_t> distance(static_cast<std::size_t>(width) * height, 3);
    for (const auto* pixels : things) {
        // A fresh map for each thing, so that two things that touch keep the line between them.
        std::vector<char> inside(distance.size(), 0);
        for (const PixelRun& run : *pixels) {
            if (run.y >= height) continue;
            // A run is cut at the right border: x 95 with length 10 in a picture 100 wide marks 95
            // to 99. Its start must not be negative, which the hint parser sees to.
            for (int x = run.x; x < std::min(width, run.x + run.length); ++x) inside[at(x, run.y)] = 1;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // A pixel on the picture's border counts as edge, and testing that first keeps the
                // neighbour lookups inside the map.
                const bool edge = inside[at(x, y)] &&
                                  (x == 0 || y == 0 || x == width - 1 || y == height - 1 || !inside[at(x - 1, y)] ||
                                   !inside[at(x + 1, y)] || !inside[at(x, y - 1)] || !inside[at(x, y + 1)]);
                if (!edge) continue;
                for (int v = std::max(0, y - 2); v <= std::min(height - 1, y + 2); ++v) {
                    for (int u = std::max(0, x - 2); u <= std::min(width - 1, x + 2); ++u) {
                        const int d = std::max(std::abs(u - x), std::abs(v - y));
                        // The smaller distance wins, so a nearby edge or a second thing cannot dim
                        // a line already found.
                        distance[at(u, v)] = static_cast<std::uint8_t>(std::min<int>(distance[at(u, v)], d));
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < distance.size(); ++i) {
        if (distance[i] >= 3) continue;
        const auto& colour = kOutlineColour[distance[i]];
        // Four bytes a pixel: pixel 5 has its colour in bytes 20 to 22 and its alpha in byte 23.
        std::copy(std::begin(colour), std::end(colour), image->rgba.begin() + i * 4);
        image->rgba[i * 4 + 3] = kOutlineAlpha[distance[i]];
    }
    return image;
}

// For size 480 in a place 3000 square at 0,0, the middle is 1260, the left and top edges give 45
// and the right and bottom 2475. Below 570 (480 + 2 * 45) a side uses the middle instead; a strip
// 300 wide gives -90, so the arrow sticks out evenly.
MarkPlace ArrowPlace(WayDirection direction, const MarkPlace& place, int size) {
    const int middleX = place.left + (place.width - size) / 2;
    const int middleY = place.top + (place.height - size) / 2;
    // A strip narrower than the arrow has it across its middle.
    const bool wide = place.width >= size + 2 * kMarginTwips, tall = place.height >= size + 2 * kMarginTwips;
    const int leftX = wide ? place.left + kMarginTwips : middleX;
    const int rightX = wide ? place.left + place.width - size - kMarginTwips : middleX;
    const int topY = tall ? place.top + kMarginTwips : middleY;
    const int bottomY = tall ? place.top + place.height - size - kMarginTwips : middleY;
    switch (direction) {
    case WayDirection::Left:
        return {leftX, middleY, size, size};
    case WayDirection::Right:
        return {rightX, middleY, size, size};
    case WayDirection::Forward:
        return {middleX, middleY, size, size};
    case WayDirection::Up:
        return {middleX, topY, size, size};
    case WayDirection::Back:
    case WayDirection::Down:
        return {middleX, bottomY, size, size};
    }
    return {middleX, middleY, size, size};
}

MarkPlace ArrowPlaceClearOf(WayDirection direction, const MarkPlace& place, int size,
                            const std::vector<MarkPlace>& inFront) {
    const MarkPlace first = ArrowPlace(direction, place, size);
    const auto clear = [&](const MarkPlace& at) {
        return std::none_of(inFront.begin(), inFront.end(), [&](const MarkPlace& spot) {
            // The comparisons are strict, so an arrow that just touches a hotspot's border counts
            // as clear.
            return at.left < spot.left + spot.width && spot.left < at.left + at.width &&
                   at.top < spot.top + spot.height && spot.top < at.top + at.height;
        });
    };
    // Every spot half an arrow apart along the side (both ways for
    // forward) that keeps the arrow inside the place, nearest first.
    const bool alongX = direction != WayDirection::Left && direction != WayDirection::Right;
    const bool alongY =
        direction == WayDirection::Left || direction == WayDirection::Right || direction == WayDirection::Forward;
    // At least 1, or the search below would not advance for a tiny size.
    const int step = std::max(1, size / 2);
    // Offsets that keep the arrow between low and high, going outwards until both sides are used
    // up. From 1260 within 0 to 2520 by steps of 240 it gives 0, 240, -240 and so on to -1200. The
    // 0 is there even if the start lies outside.
    const auto offsets = [&](bool along, int from, int low, int high) {
        std::vector<int> all{0};
        for (int d = step; along && (from - d >= low || from + d <= high); d += step) {
            if (from + d <= high) all.push_back(d);
            if (from - d >= low) all.push_back(-d);
        }
        return all;
    };
    const auto xs = offsets(alongX, first.left, place.left, place.left + place.width - size);
    const auto ys = offsets(alongY, first.top, place.top, place.top + place.height - size);
    std::vector<MarkPlace> candidates;
    for (int dy : ys) {
        for (int dx : xs) candidates.push_back({first.left + dx, first.top + dy, size, size});
    }
    // Distance is the sum of both shifts. The sort is stable, so at equal distance the order of
    // building decides: right, left, below, then above.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const MarkPlace& a, const MarkPlace& b) {
        const auto far = [&](const MarkPlace& p) {
            return std::abs(p.left - first.left) + std::abs(p.top - first.top);
        };
        return far(a) < far(b);
    });
    const auto found = std::find_if(candidates.begin(), candidates.end(), clear);
    return found != candidates.end() ? *found : first;
}

HintOverlay::HintOverlay(Window& window, const ResourceStore& store)
    : window_(window), outlines_(Mark(window, "hintOutlines")) {
    // Pictures go by direction, arrows by hotspot: arrow i belongs to hotspot i, and Show gives it
    // the picture its way needs.
    for (std::size_t i = 0; i < arrowPictures_.size(); ++i)
        arrowPictures_[i] = FindPicture(store, kArrowPictures[i].picture);
    for (int i = 0; i < kMaxHotspots; ++i) {
        arrows_[static_cast<std::size_t>(i)] = &Mark(window, "hintArrow(" + std::to_string(i) + ")");
    }
}

void HintOverlay::Show(const Control& picture, const std::array<const Control*, kMaxHotspots>& hotspots,
                       const std::array<const HotspotHint*, kMaxHotspots>& hints) {
    Hide();
    const int pictureWidth = TwipsToPixels(picture.width), pictureHeight = TwipsToPixels(picture.height);
    std::vector<const std::vector<PixelRun>*> things;
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        const Control* spot = hotspots[i];
        const HotspotHint* hint = hints[i];
        if (!spot || !spot->visible || !hint) continue;
        if (hint->kind == HotspotHint::Kind::Thing) {
            things.push_back(&hint->pixels);
            continue;
        }
        // The part of the hotspot over the picture.
        const int left = std::max(spot->left, picture.left), top = std::max(spot->top, picture.top);
        const int right = std::min(spot->left + spot->width, picture.left + picture.width);
        const int bottom = std::min(spot->top + spot->height, picture.top + picture.height);
        // A hotspot wholly outside the picture gets no arrow.
        if (right <= left || bottom <= top) continue;
        // A click lands on the hotspot in front, the one of the higher index.
        std::vector<MarkPlace> inFront;
        // Hotspots without a hint count too, since they would take the click just the same.
        for (std::size_t j = i + 1; j < hotspots.size(); ++j) {
            const Control* other = hotspots[j];
            if (other && other->visible) inFront.push_back({other->left, other->top, other->width, other->height});
        }
        const MarkPlace at =
            ArrowPlaceClearOf(hint->direction, {left, top, right - left, bottom - top}, kArrowTwips, inFront);
        Control& arrow = *arrows_[i];
        arrow.SetPicture(arrowPictures_[static_cast<std::size_t>(hint->direction)]);
        arrow.Move(at.left, at.top, at.width, at.height);
        // An arrow whose picture was not found stays hidden.
        arrow.visible = static_cast<bool>(arrow.picture);
    }
    // The outline picture covers the whole scene, so it is made just when there is a thing to draw
    // and the scene has a size.
    if (!things.empty() && pictureWidth > 0 && pictureHeight > 0) {
        outlines_.SetPicture(ThingOutlines(things, pictureWidth, pictureHeight));
        outlines_.Move(picture.left, picture.top);
        outlines_.visible = true;
        window_.BringToFront(outlines_);
    }
    for (Control* arrow : arrows_) {
        if (arrow->visible) window_.BringToFront(*arrow);  // arrows above outlines
    }
}

void HintOverlay::Hide() {
    for (Control* arrow : arrows_) arrow->visible = false;
    outlines_.visible = false;
}

}  // namespace vaskar
