// Window coordinates are kept in twips, as the scene tables give them:
// fifteen twips to the pixel.
#pragma once

namespace vaskar {

constexpr int kTwipsPerPixel = 15;

constexpr int PixelsToTwips(int px) { return px * kTwipsPerPixel; }

// Floors, also for negative values, so that a region keeps its pixel edge.
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

}  // namespace vaskar
