// How a window's client pixels lie on its native window: magnified by a whole
// number, nearest neighbour, and shifted by the black margins of a
// letterboxed fullscreen window. Pure arithmetic: the SDL and browser
// backends draw and map every mouse position through it, so window pixels
// become client pixels in this one place.
#pragma once

#include <cstdint>
#include <optional>

namespace vaskar {

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The largest scale the windows are magnified by, however large the screen.
constexpr int kMaxWindowScale = 16;

struct WindowScale {
    int scale = 1;      // window pixels to a client pixel, each way
    PixelPoint offset;  // where client pixel 0,0 starts in the window
    PixelSize client;   // the client area, in client pixels

    // The window rectangle the client area covers.
    PixelSize Scaled() const { return {client.width * scale, client.height * scale}; }
    // The client pixel under a window pixel, or nothing on the margins and
    // outside the window.
    std::optional<PixelPoint> ToClient(PixelPoint window) const;
};

// A window shown at its own size times `scale`, with no margin.
WindowScale Windowed(PixelSize client, int scale);
// A window filling an output (the screen, fullscreen): the largest whole
// scale at which the client area fits, at least 1, centred on black.
WindowScale Letterboxed(PixelSize client, PixelSize output);

// The largest whole scale at which a client area fits the screen with room
// to spare (a tenth of the screen each way, for panels and the title bar);
// 1 when even that does not fit.
int FittingScale(PixelSize client, PixelSize screen);
// A scale asked for in the environment (VASKAR_SCALE): a whole number from 1
// to kMaxWindowScale written in decimal, or nothing.
std::optional<int> ScaleFromText(const char* text);

// Where a window goes on the screen at `scale` when the game placed it at
// `place` for its own size: magnified about the screen's centre, so that the
// windows keep their places relative to each other, scaled; then moved
// inside the screen where the window, `size` pixels large, would stick out
// (to the top left corner when it is larger than the screen).
PixelPoint ScaledPlace(PixelPoint place, int scale, PixelSize size, PixelSize screen);

// Copies width x height pixels of four bytes each, their rows `fromPitch`
// bytes apart, magnified `scale` times into `to`, its rows `toPitch` bytes
// apart: each pixel becomes a square of copies, nearest neighbour as above.
void MagnifyPixels(const std::uint8_t* from, int fromPitch, int width, int height, int scale, std::uint8_t* to,
                   int toPitch);

struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// The smallest area of the width x height pixels at `now` (as MagnifyPixels
// takes them) whose pixels differ from what MagnifyPixels made of the last
// ones at `shown`, read at the top left pixel of each square; nothing when
// no pixel does. Only that area needs magnifying and showing again.
std::optional<PixelArea> ChangedArea(const std::uint8_t* now, int nowPitch, int width, int height, int scale,
                                     const std::uint8_t* shown, int shownPitch);

}  // namespace vaskar
