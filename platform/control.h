// The controls a window is made of: pictures, transparent click labels,
// picture buttons and the read-only text box. Positions are in twips from the
// top-left corner of the window's client area.
#pragma once

#include <functional>
#include <string>

#include "platform/image.h"

namespace vaskar {

enum class ControlKind { Picture, Label, PictureButton, TextBox };

// The pointers a control may show: the pointing hand, or an arrow that says
// where a click leads.
enum class PointerShape { Hand, ArrowLeft, ArrowRight, ArrowForward, ArrowBack, ArrowUp, ArrowDown };

struct Colour {
    unsigned char r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct TextStyle {
    Colour foreground{255, 255, 255};
    Colour background{0, 0, 0};
    bool bold = false;
    double points = 8.25;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class Control {
public:
    Control(ControlKind kind, std::string name) : kind(kind), name(std::move(name)) {}

    const ControlKind kind;
    const std::string name;

    int left = 0, top = 0, width = 0, height = 0;  // twips
    bool visible = false;
    bool enabled = true;
    bool handPointer = false;                        // shows the pointing hand while the mouse is over it
    PointerShape pointerShape = PointerShape::Hand;  // or, where set, another of the pointers
    bool border = false;                             // thin single-line outline (labels, pictures)
    ImagePtr picture;                                // picture controls and button faces
    std::string text;                                // text box only
    TextStyle style;                                 // text box only
    std::function<void()> onClick;

    // Gives a picture control a picture; it takes the picture's natural size.
    // An empty pointer clears the picture and keeps the size.
    void SetPicture(ImagePtr image);

    void Move(int l, int t) {
        left = l;
        top = t;
    }
    void Move(int l, int t, int w, int h) {
        left = l;
        top = t;
        width = w;
        height = h;
    }

    bool Contains(int xTwips, int yTwips) const {
        return xTwips >= left && yTwips >= top && xTwips < left + width && yTwips < top + height;
    }
    // Whether a click here is handled: visible, enabled and with a handler.
    bool Clickable() const { return visible && enabled && static_cast<bool>(onClick); }
};

}  // namespace vaskar
