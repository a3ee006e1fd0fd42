// Backend-independent parts of the toolkit: controls, windows, timers and the
// registry the backends use to find them.
#include <algorithm>
#include <atomic>

#include "platform/system.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {

// Each image takes the next id from one shared counter that starts at 1, so a backend can tell
// pictures apart by id alone.
std::shared_ptr<Image> Image::Make(int width, int height) {
    static std::atomic<std::uint64_t> nextId{1};
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    // Four bytes a pixel, zeroed. The sides are widened before multiplying, so a big picture does
    // not overflow int.
    image->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    image->id = nextId++;
    return image;
}

// A Picture control takes its picture's size, 15 twips to the pixel: 20 by 10 pixels become 300 by
// 150. Other kinds keep the size they have, and so does a Picture given null.
void Control::SetPicture(ImagePtr image) {
    picture = std::move(image);
    if (picture && kind == ControlKind::Picture) {
        width = PixelsToTwips(picture->width);
        height = PixelsToTwips(picture->height);
    }
}

// ---------------------------------------------------------------- Window

Window::Window(System& system, std::string id, std::string caption, int clientWidthTwips,
               int clientHeightTwips)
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
    // Allocating each control on its own keeps the returned reference and the pointers in
    // drawOrder_ valid when controls_ grows. The newest control lies in front.
    controls_.push_back(std::make_unique<Control>(kind, name));
    drawOrder_.push_back(controls_.back().get());
    return *controls_.back();
}

void Window::BringToFront(Control& control) {
    auto it = std::find(drawOrder_.begin(), drawOrder_.end(), &control);
    if (it == drawOrder_.end()) return;
    drawOrder_.erase(it);
    drawOrder_.push_back(&control);
}

// Searches from the front, the reverse of drawing, so the control the user sees on top wins. A
// hidden or disabled one lets the point through to what lies beneath.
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
    // The middle of the pixel, so that a region keeps its pixel edges.
    const int half = kTwipsPerPixel / 2;
    // Pixel 10 becomes 150 + 7 = 157 twips.
    return HitTest(PixelsToTwips(xPixels) + half, PixelsToTwips(yPixels) + half);
}

void Window::Load() {
    if (loaded_) return;
    // Set before the handler runs, so an onLoad that calls Show() or Load() does not start itself
    // again.
    loaded_ = true;
    if (onLoad) onLoad();
}

void Window::Show() {
    Load();
    if (visible_) return;
    // Set before the backend is told, because it reads Visible() to place the window.
    visible_ = true;
    system_.WindowShown(*this);
    DeliverActivate();
}

void Window::Hide() {
    if (!visible_) return;
    visible_ = false;
    // Forgets a half-made click, so a release after the window is shown again does nothing.
    pressed_ = nullptr;
    system_.WindowHidden(*this);
    DeliverKeyboardLost();
}

void Window::Repaint() { system_.WindowRepaint(*this); }

void Window::Close() {
    if (onCloseRequest) {
        // Runs a copy, as the handler may replace onCloseRequest while it runs. A true result
        // keeps the window open.
        auto handler = onCloseRequest;
        if (handler()) return;
    }
    Hide();
}

void Window::DeliverMouseDown(int xPixels, int yPixels) {
    pressed_ = visible_ ? HitAtPixel(xPixels, yPixels) : nullptr;
}

// A click needs press and release on the same control; pressed_ is cleared first, so one press
// gives at most one click.
void Window::DeliverMouseUp(int xPixels, int yPixels) {
    Control* pressed = pressed_;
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

// ---------------------------------------------------------------- Timer

Timer::Timer(System& system, int intervalMs) : system_(system), interval_(intervalMs) {
    system_.Register(this);
}

Timer::~Timer() { system_.Unregister(this); }

void Timer::SetEnabled(bool on) {
    enabled_ = on;
    if (on) deadline_ = System::Later(system_.NowMs(), Step());
}

void Timer::Fire() {
    if (!enabled_) return;
    const std::uint64_t now = system_.NowMs();
    // Counts from the old deadline, not from now, so a late tick does not shift the rhythm. It is
    // set before the handler, which can still restart the timer with SetEnabled().
    deadline_ = System::Later(deadline_, Step());
    if (deadline_ <= now) {
        const std::uint64_t missed = (now - deadline_) / Step() + 1;
        // Dividing first tests whether the product would overflow.
        deadline_ = missed > (System::kEndOfTime - deadline_) / Step() ? System::kEndOfTime
                                                                         : deadline_ + missed * Step();
    }
    if (onTick) {
        auto handler = onTick;
        handler();
    }
}

// ---------------------------------------------------------------- System

void System::Register(Window* window) { windows_.push_back(window); }

void System::Unregister(Window* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void System::Register(Timer* timer) { timers_.push_back(timer); }

void System::Unregister(Timer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

Window* System::FindWindow(const std::string& id) const {
    for (Window* w : windows_) {
        if (w->id == id) return w;
    }
    return nullptr;
}

Timer* System::NextTimer() const {
    Timer* next = nullptr;
    for (Timer* t : timers_) {
        // On equal deadlines the strict comparison keeps the timer registered first.
        if (t->Enabled() && t->Deadline() != kEndOfTime && (!next || t->Deadline() < next->Deadline())) next = t;
    }
    return next;
}

void System::RunDueTimers() {
    // A tick may switch timers on or off, so look again after each one.
    for (;;) {
        if (Quitting()) return;
        Timer* next = NextTimer();
        // The clock is read afresh each round, so a tick that falls due while others run is fired
        // too.
        if (!next || next->Deadline() > NowMs()) return;
        next->Fire();
    }
}

}  // namespace vaskar
