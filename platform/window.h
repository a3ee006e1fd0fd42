// A top-level window of our toolkit: a caption, a client area measured in
// twips, controls in drawing order, and event handlers.
// Backends deliver input through the Deliver* calls; game code only sets
// handlers and properties.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

namespace vaskar {

class System;

class Window {
public:
    Window(System& system, std::string id, std::string caption, int clientWidthTwips, int clientHeightTwips);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string id;  // "launcher", "game", "journal"
    std::string caption;
    const int clientWidth, clientHeight;  // twips
    int outerWidth = 0, outerHeight = 0;  // twips, for placement on the screen
    int left = 0, top = 0;                // twips, outer position on the screen
    Colour background{0, 0, 0};
    ImagePtr backgroundPicture;
    ImagePtr icon;

    std::function<void()> onLoad;      // once, at first use, before the first show
    std::function<void()> onActivate;  // each time the window becomes active
    std::function<void()> onKeyboardLost;
    std::function<void(int vk, bool repeat)> onKeyDown;
    std::function<void(int vk)> onKeyUp;
    std::function<bool()> onCloseRequest;  // returns true to cancel the close

    // Controls, owned by the window; the returned reference stays valid.
    Control& Add(ControlKind kind, const std::string& name);
    void BringToFront(Control& control);
    const std::vector<Control*>& DrawOrder() const { return drawOrder_; }

    // The control that takes a click at the point: the front-most visible,
    // enabled control under it, whether or not it has a handler, or nullptr.
    // Hidden and disabled controls let the click through to what lies behind.
    Control* HitTest(int xTwips, int yTwips) const;
    // The control HitTest finds there if it shows the hand pointer, or nullptr
    // (the ordinary pointer).
    const Control* PointerControl(int xTwips, int yTwips) const;

    void Load();  // runs onLoad the first time only
    bool Loaded() const { return loaded_; }
    void Show();  // loads first if needed; does not wait
    void Hide();
    bool Visible() const { return visible_; }
    void Repaint();
    void Close();  // a close request: asks onCloseRequest, hides if not cancelled

    // A click is a press and a release on the same control: the press
    // remembers the control hit, the release clicks it only if it is hit again
    // and is still clickable. Hiding the window forgets a press.
    void DeliverMouseDown(int xPixels, int yPixels);
    void DeliverMouseUp(int xPixels, int yPixels);
    // A press and a release at one point.
    void DeliverClick(int xPixels, int yPixels);
    void DeliverKeyDown(int vk, bool repeat);
    void DeliverKeyUp(int vk);
    void DeliverClose() { Close(); }
    void DeliverActivate();
    void DeliverKeyboardLost();

    System& system() { return system_; }

private:
    Control* HitAtPixel(int xPixels, int yPixels) const;

    System& system_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> drawOrder_;  // back to front
    Control* pressed_ = nullptr;       // hit by the pending press; controls live as long as the window
    bool loaded_ = false;
    bool visible_ = false;
};

}  // namespace vaskar
