// Window coordinates are kept in twips, as the scene tables give them:
// fifteen twips to the pixel.
#pragma once

namespace vaskar {

constexpr int kTwipsPerPixel = 15;

constexpr int PixelsToTwips(int px) { return px * kTwipsPerPixel; }

// The middle of a pixel, where a click or the pointer on it lands, so that a
// region keeps its pixel edges.
constexpr int PixelCentreTwips(int px) { return PixelsToTwips(px) + kTwipsPerPixel / 2; }

// Floors, also for negative values, so that a region keeps its pixel edge.
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

}  // namespace vaskar
