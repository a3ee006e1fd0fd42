/*
 * Turns input and show or hide requests into control clicks and handler calls. Pixel positions are
 * converted to twips and matched against drawOrder_ from its back end, which is the front of the
 * picture. A press is kept in pressed_ until the release decides whether it was a click. Mouse and
 * key delivery depends on visible_, which Show and Hide change before they tell the System.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/system.h"
#include "platform/twips.h"

namespace vaskar {

Window::Window(System& system, std::string id, std::string caption, int clientWidthTwips, int clientHeightTwips)
    : id(std::move(id)),
      caption(std::move(caption)),
      clientWidth(clientWidthTwips),
      clientHeight(clientHeightTwips),
      outerWidth(clientWidthTwips),
      outerHeight(clientHeightTwips),
      system_(system) {
    system_.Register(this);
}

Window::~Window() { system_.Unregister(this); }

Control& Window::Add(ControlKind kind, const std::string& name) {
    controls_.push_back(std::make_unique<Control>(kind, name));
    // Growth of controls_ moves only the unique_ptrs, not the controls, so these plain pointers
    // stay good.
    drawOrder_.push_back(controls_.back().get());
    return *controls_.back();
}

void Window::BringToFront(Control& control) {
    auto it = std::find(drawOrder_.begin(), drawOrder_.end(), &control);
    if (it == drawOrder_.end()) return;
    drawOrder_.erase(it);
    drawOrder_.push_back(&control);
}

Control* Window::HitTest(int xTwips, int yTwips) const {
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        const Control* c = *it;
        if (c->visible && c->enabled && c->Contains(xTwips, yTwips)) return *it;
    }
    return nullptr;
}

const Control* Window::PointerControl(int xTwips, int yTwips) const {
    const Control* c = HitTest(xTwips, yTwips);
    return c && c->handPointer ? c : nullptr;
}

Control* Window::HitAtPixel(int xPixels, int yPixels) const {
    return HitTest(PixelCentreTwips(xPixels), PixelCentreTwips(yPixels));
}

void Window::Load() {
    if (loaded_) return;
    // Set before the handler runs, so an onLoad that calls Load or Show does not start itself
    // again.
    loaded_ = true;
    if (onLoad) onLoad();
}

void Window::Show() {
    Load();
    // Tested after Load because onLoad may itself call Show; the window is then not announced or
    // activated twice.
    if (visible_) return;
    visible_ = true;
    system_.WindowShown(*this);
    DeliverActivate();
}

void Window::Hide() {
    if (!visible_) return;
    visible_ = false;
    pressed_ = nullptr;
    system_.WindowHidden(*this);
    DeliverKeyboardLost();
}

void Window::Repaint() { system_.WindowRepaint(*this); }

void Window::Close() {
    if (onCloseRequest) {
        // The copy keeps the running function alive if it replaces or clears onCloseRequest; the
        // Deliver calls copy theirs for the same reason.
        auto handler = onCloseRequest;
        if (handler()) return;
    }
    Hide();
}

void Window::DeliverMouseDown(int xPixels, int yPixels) {
    pressed_ = visible_ ? HitAtPixel(xPixels, yPixels) : nullptr;
}

void Window::DeliverMouseUp(int xPixels, int yPixels) {
    Control* pressed = pressed_;
    // Forgotten whatever the outcome, so a second release without a new press clicks nothing.
    pressed_ = nullptr;
    if (!visible_ || !pressed || HitAtPixel(xPixels, yPixels) != pressed || !pressed->Clickable()) return;
    auto handler = pressed->onClick;  // the handler may change the control
    handler();
}

void Window::DeliverClick(int xPixels, int yPixels) {
    DeliverMouseDown(xPixels, yPixels);
    DeliverMouseUp(xPixels, yPixels);
}

void Window::DeliverKeyDown(int vk, bool repeat) {
    if (!visible_ || !onKeyDown) return;
    auto handler = onKeyDown;
    handler(vk, repeat);
}

void Window::DeliverKeyUp(int vk) {
    if (!visible_ || !onKeyUp) return;
    auto handler = onKeyUp;
    handler(vk);
}

void Window::DeliverActivate() {
    if (onActivate) {
        auto handler = onActivate;
        handler();
    }
}

void Window::DeliverKeyboardLost() {
    if (onKeyboardLost) {
        auto handler = onKeyboardLost;
        handler();
    }
}

}  // namespace vaskar
