// What the hint key shows over a scene: each way as an arrow saying where it
// leads, set at that side of the place it covers, and each thing as a soft
// outline of the thing itself. The marks take no clicks; clicks go through
// to the hotspots under them.
#pragma once

#include <array>
#include <vector>

#include "engine/hints.h"
#include "engine/scene_tables.h"
#include "platform/control.h"
#include "platform/window.h"

namespace vaskar {

class ResourceStore;

// The arrows, one a direction in the order of kWayDirections: the picture
// each is drawn as (over the scene and as a pointer) and its tip, in pixels.
struct ArrowPicture {
    PointerShape pointer;
    const char* picture;
    int tipX, tipY;
};
constexpr ArrowPicture kArrowPictures[] = {
    {PointerShape::ArrowLeft, "ARROWLEFT", 2, 9},        {PointerShape::ArrowRight, "ARROWRIGHT", 29, 9},
    {PointerShape::ArrowForward, "ARROWFORWARD", 16, 2}, {PointerShape::ArrowBack, "ARROWBACK", 22, 30},
    {PointerShape::ArrowUp, "ARROWUP", 16, 2},           {PointerShape::ArrowDown, "ARROWDOWN", 16, 30},
};

// The pointer a hotspot with this hint shows when the pointers say what a
// click does: an arrow for a way, the hand for a thing or an unknown place.
PointerShape PointerFor(const HotspotHint* hint);

// A picture of width x height, clear but for a soft line along the edge of
// every thing's pixels.
ImagePtr ThingOutlines(const std::vector<const std::vector<PixelRun>*>& things, int width, int height);

// Where an arrow of `size` twips sits for a way in `place` (twips): at the
// left or right edge half way down for a turn, at the top for up, at the
// bottom for back and down, in the middle for forward.
struct MarkPlace {
    int left = 0, top = 0, width = 0, height = 0;
};
MarkPlace ArrowPlace(WayDirection direction, const MarkPlace& place, int size);

// The same, slid along its side (anywhere in `place` for forward) to the
// nearest spot clear of `inFront`: the hotspots over the way, which would
// take a click on the arrow. Where none is clear, the place above.
MarkPlace ArrowPlaceClearOf(WayDirection direction, const MarkPlace& place, int size,
                            const std::vector<MarkPlace>& inFront);

class HintOverlay {
public:
    // Adds the marks to `window`, hidden.
    HintOverlay(Window& window, const ResourceStore& store);

    // Shows the hints of the hotspots given (each with its hint, or null)
    // over `picture`, in front of everything else.
    void Show(const Control& picture, const std::array<const Control*, kMaxHotspots>& hotspots,
              const std::array<const HotspotHint*, kMaxHotspots>& hints);
    void Hide();

    const std::array<Control*, kMaxHotspots>& arrows() const { return arrows_; }
    const Control& outlines() const { return outlines_; }

private:
    Window& window_;
    std::array<ImagePtr, std::size(kWayDirections)> arrowPictures_;
    std::array<Control*, kMaxHotspots> arrows_{};
    Control& outlines_;
};

}  // namespace vaskar
