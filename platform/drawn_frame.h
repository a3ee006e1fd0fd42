// What a window's paint drew, control by control, so that the next paint can
// tell which part of the window must be drawn again and leave the rest as it
// is on the canvas. A control is drawn from what is written here and nothing
// else, so two equal descriptions draw the same pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/window_scale.h"

namespace vaskar {

class Window;

struct DrawnControl {
    ControlKind kind = ControlKind::Label;
    PixelArea box;              // the control's rectangle, in client pixels
    std::uint64_t picture = 0;  // the picture's id, 0 for none
    int pictureWidth = 0, pictureHeight = 0;
    bool border = false;
    std::string text;  // text boxes
    TextStyle style;   // text boxes
    friend bool operator==(const DrawnControl&, const DrawnControl&) = default;

    // The pixels drawing it may touch (a picture control draws its picture at
    // its natural size, whatever the rectangle).
    PixelArea Covers() const;
};

struct DrawnFrame {
    PixelSize size;  // the client area
    Colour background;
    std::uint64_t backgroundPicture = 0;  // its id, 0 for none
    std::vector<DrawnControl> controls;   // the visible ones, back to front
    friend bool operator==(const DrawnFrame&, const DrawnFrame&) = default;
};

// The window as its paint will draw it, and one control of it.
DrawnFrame DescribeFrame(const Window& window);
DrawnControl DescribeControl(const Control& control);

// The smallest box, inside the client area, holding every pixel that may be
// drawn differently in `now` than in `before`; nothing when none is. A new
// size, background or background picture changes all of it.
std::optional<PixelArea> ChangedBox(const DrawnFrame& before, const DrawnFrame& now);

// The part of `a` inside `b` (empty when they do not meet), and the box
// holding both (an empty one counting as none).
PixelArea Intersection(const PixelArea& a, const PixelArea& b);
PixelArea Union(const PixelArea& a, const PixelArea& b);

}  // namespace vaskar
