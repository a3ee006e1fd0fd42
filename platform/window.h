// A top-level window of our toolkit: a caption, a client area measured in
// twips, controls in drawing order, a free text Tag, and event handlers.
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
    Window(System& system, std::string id, std::string caption, int clientWidthTwips,
           int clientHeightTwips);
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
    std::string Tag;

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

    // The front-most clickable control under the point, or nullptr.
    Control* HitTest(int xTwips, int yTwips) const;
    // The front-most visible control under the point (for the pointer shape).
    const Control* PointerControl(int xTwips, int yTwips) const;

    void Load();  // runs onLoad the first time only
    bool Loaded() const { return loaded_; }
    void Show();  // loads first if needed; does not wait
    void Hide();
    bool Visible() const { return visible_; }
    void Repaint();
    void Close();  // a close request: asks onCloseRequest, hides if not cancelled

    void DeliverClick(int xPixels, int yPixels);
    void DeliverKeyDown(int vk, bool repeat);
    void DeliverKeyUp(int vk);
    void DeliverClose() { Close(); }
    void DeliverActivate();
    void DeliverKeyboardLost();

    System& system() { return system_; }

private:
    System& system_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> drawOrder_;  // back to front
    bool loaded_ = false;
    bool visible_ = false;
};

}  // namespace vaskar
