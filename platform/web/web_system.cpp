/*
 * Runs the toolkit in a browser page, where nothing may block: the program works in short
 * callbacks and hands control back after each. A mouse button or key event is turned into client
 * pixels or a key code and delivered to one window; Settle() then fires due timers, redraws if
 * dirty_ is set and arms a single browser timeout for the next deadline. settling_ keeps
 * RunPendingEvents() from nesting inside a timer, mouse button or key handler, and quitting_ stops
 * further delivery. Mouse positions are mapped with the scale and pixel ratio that Place() last
 * stored, so a canvas is placed before it takes input.
 */
#include "platform/web/web_system.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/keys.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "platform/window.h"

extern "C" {
// platform/web/web_system_library.js
void vaskar_page_canvas(int number, int width, int height, const char* name, const char* caption);
void vaskar_page_place(int number, int visible, int left, int top, int width, int height);
int vaskar_page_viewport_width();
int vaskar_page_viewport_height();
double vaskar_page_pixel_ratio();
double vaskar_page_now();
void vaskar_page_begin(int number, int r, int g, int b);
void vaskar_page_picture(int number, double id, const std::uint8_t* pixels, int width, int height, int x, int y,
                         int drawWidth, int drawHeight);
void vaskar_page_text(int number, int x, int y, int width, int height, const char* text, int foreground, int background,
                      int bold, int pixels);
void vaskar_page_outline(int number, int x, int y, int width, int height);
void vaskar_page_end(int number);
void vaskar_page_pointer(int number, int key, const std::uint8_t* pixels, int width, int height, int hotX, int hotY,
                         int scale);
void vaskar_page_message(const char* text, const char* title);
void vaskar_page_ended();
void vaskar_page_open(const char* address);
}

namespace vaskar {

namespace {

PixelSize ClientPixels(const Window& window) {
    return {TwipsToPixels(window.clientWidth), TwipsToPixels(window.clientHeight)};
}

PixelSize Viewport() { return {std::max(1, vaskar_page_viewport_width()), std::max(1, vaskar_page_viewport_height())}; }

std::string CanvasSelector(int number) { return "#vaskar-window-" + std::to_string(number); }

int Packed(Colour c) { return c.r << 16 | c.g << 8 | c.b; }

void DrawPicture(int canvas, const Image& image, int x, int y, int width, int height) {
    // The id crosses to the page as a double, which holds whole numbers exactly up to 2^53.
    vaskar_page_picture(canvas, static_cast<double>(image.id), image.rgba.data(), image.width, image.height, x, y,
                        width, height);
}

// The user data is the address of an entry in canvases_; a std::map does not move its entries, so
// it stays good as windows are added. Returning true tells Emscripten to suppress the browser's
// default action, done here for the left button and not for moves or other buttons.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    const auto& canvas = *static_cast<const WebSystem::Canvas*>(user);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        canvas.system->MouseMove(canvas.number, event->targetX, event->targetY);
        return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    canvas.system->MouseButton(canvas.number, type == EMSCRIPTEN_EVENT_MOUSEDOWN, event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    // What the browser does with its own shortcuts stays the browser's.
    if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
    const int key = static_cast<int>(event->keyCode);
    if (key >= vk::kF1 && key < vk::kF1 + 12) return EM_FALSE;
    return static_cast<WebSystem*>(user)->Key(type == EMSCRIPTEN_EVENT_KEYDOWN, key, event->repeat) ? EM_TRUE
                                                                                                    : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebSystem*>(user)->KeyboardLost();
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebSystem*>(user)->Resized();
    return EM_FALSE;
}

void OnTimeout(void* user) { static_cast<WebSystem*>(user)->TimeoutFired(); }

}  // namespace

WebSystem::WebSystem() : start_(vaskar_page_now()) {}

// A pending timeout holds this object's address and would otherwise call into it after its end.
WebSystem::~WebSystem() {
    if (timeout_) emscripten_clear_timeout(timeout_);
}

ScreenSize WebSystem::Screen() const {
    const PixelSize viewport = Viewport();
    return {PixelsToTwips(viewport.width), PixelsToTwips(viewport.height)};
}

// Held at zero or above, since converting a negative double to an unsigned integer is undefined.
std::uint64_t WebSystem::NowMs() const { return static_cast<std::uint64_t>(std::max(0.0, vaskar_page_now() - start_)); }

void WebSystem::MessageBox(const std::string& text, const std::string& title) {
    vaskar_page_message(text.c_str(), title.c_str());
}

void WebSystem::OpenUrl(const std::string& address) {
    constexpr std::string_view kOwnPage = "file:///";
    // Cuts the prefix off, leaving a name such as help.html; an address without the prefix goes on
    // unchanged.
    const std::string page = address.starts_with(kOwnPage) ? address.substr(kOwnPage.size()) : address;
    vaskar_page_open(page.c_str());
}

void WebSystem::RunPendingEvents() {
    // Without this, a timer handler that asks for pending events would start RunDueTimers() inside
    // itself.
    if (settling_) return;  // the event being handled settles when it ends
    Settle();
}

void WebSystem::Quit() {
    if (quitting_) return;
    // Set before anything else, so that events still to come are turned away; a second Quit() does
    // nothing.
    quitting_ = true;
    if (timeout_) emscripten_clear_timeout(timeout_);
    timeout_ = 0;
    vaskar_page_ended();
}

void WebSystem::Listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    // dirty_ starts out true, so this draws the windows shown so far and arms the first timeout.
    Settle();
}

Window* WebSystem::WindowOfCanvas(int number) const {
    for (const auto& [window, canvas] : canvases_) {
        if (canvas.number == number) return const_cast<Window*>(window);
    }
    return nullptr;
}

// Falls back to the first registered window that is visible when the last one shown or clicked is
// hidden; with none visible, keys go nowhere.
Window* WebSystem::KeyWindow() const {
    if (keyWindow_ && keyWindow_->Visible()) return const_cast<Window*>(keyWindow_);
    for (Window* window : Windows()) {
        if (window->Visible()) return window;
    }
    return nullptr;
}

void WebSystem::WindowShown(Window& window) {
    auto it = canvases_.find(&window);
    // A canvas is made at the first showing and kept when the window hides, so its number and
    // callbacks are reused.
    if (it == canvases_.end()) {
        const PixelSize client = ClientPixels(window);
        it = canvases_.emplace(&window, Canvas{this, nextCanvas_++, 1}).first;
        Canvas& canvas = it->second;
        vaskar_page_canvas(canvas.number, client.width, client.height, window.id.c_str(), window.caption.c_str());
        const std::string selector = CanvasSelector(canvas.number);
        emscripten_set_mousedown_callback(selector.c_str(), &canvas, EM_FALSE, OnMouse);
        emscripten_set_mouseup_callback(selector.c_str(), &canvas, EM_FALSE, OnMouse);
        emscripten_set_mousemove_callback(selector.c_str(), &canvas, EM_FALSE, OnMouse);
    }
    keyWindow_ = &window;
    Place(window, it->second);
    Paint(window, it->second);
    // Show() runs onActivate after this, so the next Settle() draws again and picks up what that
    // handler changed.
    dirty_ = true;
}

void WebSystem::WindowHidden(Window& window) {
    if (auto it = canvases_.find(&window); it != canvases_.end()) Place(window, it->second);
}

void WebSystem::WindowRepaint(Window& window) {
    if (auto it = canvases_.find(&window); it != canvases_.end()) Paint(window, it->second);
}

// The window magnified by the largest whole number at which it fits the
// browser window, placed as the game placed it, magnified about the middle.
void WebSystem::Place(Window& window, Canvas& canvas) {
    const PixelSize client = ClientPixels(window);
    const PixelSize viewport = Viewport();
    canvas.scale = Letterboxed(client, viewport).scale;
    const PixelSize size = Windowed(client, canvas.scale).Scaled();
    const PixelPoint place =
        ScaledPlace({TwipsToPixels(window.left), TwipsToPixels(window.top)}, canvas.scale, size, viewport);
    const double ratio = vaskar_page_pixel_ratio();
    // Kept with the scale, so ClientPoint() can undo exactly this placement.
    canvas.pixelRatio = ratio;
    // At a ratio of 1.5 a width of 600 device pixels is 400 CSS pixels.
    auto css = [ratio](int pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
    vaskar_page_place(canvas.number, window.Visible() ? 1 : 0, css(place.x), css(place.y), css(size.width),
                      css(size.height));
}

void WebSystem::Paint(const Window& window, const Canvas& canvas) {
    const int n = canvas.number;
    vaskar_page_begin(n, window.background.r, window.background.g, window.background.b);
    if (const auto& back = window.backgroundPicture) DrawPicture(n, *back, 0, 0, back->width, back->height);
    // Later controls cover earlier ones; HitTest() walks the same order backwards.
    for (const Control* c : window.DrawOrder()) {
        if (!c->visible) continue;
        const int x = TwipsToPixels(c->left), y = TwipsToPixels(c->top);
        const int w = TwipsToPixels(c->width), h = TwipsToPixels(c->height);
        switch (c->kind) {
        case ControlKind::Picture:
            if (c->picture) DrawPicture(n, *c->picture, x, y, c->picture->width, c->picture->height);
            break;
        case ControlKind::PictureButton:
            if (c->picture) DrawPicture(n, *c->picture, x, y, w, h);
            break;
        // 12 points give 12 * 96 / 72 = 16 pixels.
        case ControlKind::TextBox: {
            // Points at 96 dots to the inch, as the window's pixels are laid out.
            const int pixels = static_cast<int>(std::lround(c->style.points * 96.0 / 72.0));
            vaskar_page_text(n, x, y, w, h, c->text.c_str(), Packed(c->style.foreground), Packed(c->style.background),
                             c->style.bold ? 1 : 0, pixels);
            break;
        }
        case ControlKind::Label:
            break;  // transparent
        }
        if (c->border) vaskar_page_outline(n, x, y, w, h);
    }
    vaskar_page_end(n);
}

void WebSystem::SetPointer(PointerShape shape, const ImagePtr& picture, int hotX, int hotY) {
    // A null picture leaves the shape as it was, so pointers_ holds no null for UpdatePointer() to
    // dereference.
    if (picture) pointers_[shape] = PointerPicture{picture, hotX, hotY};
}

void WebSystem::UpdatePointer(Window& window, const Canvas& canvas, int x, int y) {
    const Control* over = window.PointerControl(PixelCentreTwips(x), PixelCentreTwips(y));
    PointerShape shape = over && over->handPointer ? over->pointerShape : PointerShape::Hand;
    // An unset shape falls back to the hand; if that is unset too, key 0 below goes out with no
    // picture.
    if (!pointers_.contains(shape)) shape = PointerShape::Hand;
    const auto found = pointers_.find(shape);
    if (!over || !over->handPointer || found == pointers_.end()) {
        vaskar_page_pointer(canvas.number, 0, nullptr, 0, 0, 0, 0, 1);
        return;
    }
    // The pointer is magnified as the window is, in CSS pixels.
    const int scale = std::max(1, static_cast<int>(std::lround(canvas.scale / canvas.pixelRatio)));
    const PointerPicture& pointer = found->second;
    // Tells shape and scale apart in one number: a shape of value 1 at scale 2 gives 2 * 64 + 2 =
    // 130. Adding 1 keeps keys clear of 0, which goes with no picture, and shapes stay distinct
    // while the scale is below 64.
    const int key = (static_cast<int>(shape) + 1) * 64 + scale;
    vaskar_page_pointer(canvas.number, key, pointer.picture->rgba.data(), pointer.picture->width,
                        pointer.picture->height, pointer.hotX, pointer.hotY, scale);
}

// The client pixel under a point of the canvas given in CSS pixels, or a
// point outside every control. The canvas is measured as it was placed: the
// device pixels to a CSS pixel may have changed since (the page moved to
// another screen) without the browser window changing size.
PixelPoint WebSystem::ClientPoint(const Window& window, const Canvas& canvas, double cssX, double cssY) const {
    const double ratio = canvas.pixelRatio;
    // Rounds down, so at a ratio of 1.5 a CSS x of 11 lies in device pixel 16, and a point just
    // left of the canvas turns negative instead of landing on pixel 0.
    const PixelPoint device{static_cast<int>(std::floor(cssX * ratio)), static_cast<int>(std::floor(cssY * ratio))};
    return Windowed(ClientPixels(window), canvas.scale).ToClient(device).value_or(PixelPoint{-1, -1});
}

void WebSystem::MouseButton(int number, bool down, double cssX, double cssY) {
    Window* window = WindowOfCanvas(number);
    if (!window || quitting_) return;
    const PixelPoint p = ClientPoint(*window, canvases_.at(window), cssX, cssY);
    settling_ = true;
    keyWindow_ = window;
    if (down) {
        window->DeliverMouseDown(p.x, p.y);
    } else {
        window->DeliverMouseUp(p.x, p.y);
    }
    settling_ = false;
    dirty_ = true;
    // Looked up afresh and checked for visibility, since the handler may have hidden the window.
    // The pointer is worked out again because the control under it may have changed without the
    // mouse moving.
    if (auto it = canvases_.find(window); it != canvases_.end() && window->Visible()) {
        UpdatePointer(*window, it->second, p.x, p.y);
    }
    Settle();
}

// Changes the pointer only: no window handler runs, so nothing needs to settle or be redrawn.
void WebSystem::MouseMove(int number, double cssX, double cssY) {
    Window* window = WindowOfCanvas(number);
    if (!window || quitting_) return;
    const Canvas& canvas = canvases_.at(window);
    const PixelPoint p = ClientPoint(*window, canvas, cssX, cssY);
    UpdatePointer(*window, canvas, p.x, p.y);
}

bool WebSystem::Key(bool down, int key, bool repeat) {
    Window* window = KeyWindow();
    if (!window || quitting_ || key <= 0 || key > 255) return false;
    settling_ = true;
    if (down) {
        window->DeliverKeyDown(key, repeat);
    } else {
        window->DeliverKeyUp(key);
    }
    settling_ = false;
    dirty_ = true;
    Settle();
    // True even when the window has no key handler, so the browser does not act on the key.
    return true;
}

void WebSystem::KeyboardLost() {
    if (Window* window = KeyWindow(); window && !quitting_) {
        window->DeliverKeyboardLost();
        dirty_ = true;
        Settle();
    }
}

void WebSystem::Resized() {
    // Placing is enough, as painting is in client pixels, which do not depend on the scale.
    for (auto& [window, canvas] : canvases_) Place(*const_cast<Window*>(window), canvas);
}

void WebSystem::TimeoutFired() {
    // The timeout has been used up. Were its id kept, Settle() could take it for a pending one
    // with the same deadline and set no new one.
    timeout_ = 0;
    dirty_ = true;
    Settle();
}

void WebSystem::Settle() {
    if (quitting_) return;
    settling_ = true;
    RunDueTimers();
    settling_ = false;
    if (quitting_) return;
    if (dirty_) {
        for (auto& [window, canvas] : canvases_) {
            // Placed again too, since a handler may have moved the window.
            Place(*const_cast<Window*>(window), canvas);
            if (window->Visible()) Paint(*window, canvas);
        }
        dirty_ = false;
    }
    Timer* next = NextTimer();
    const std::uint64_t deadline = next ? next->Deadline() : kEndOfTime;
    // The timeout already pending fits; keeping it avoids resetting it at every event.
    if (timeout_ && deadline == timeoutDeadline_) return;
    if (timeout_) emscripten_clear_timeout(timeout_);
    timeout_ = 0;
    if (!next) return;
    const std::uint64_t now = NowMs();
    // The cap of 2^30 ms, about 12 days, keeps the delay within the signed 32 bits that browsers
    // use. For a later deadline the timeout comes early, finds nothing due, and TimeoutFired() has
    // the rest of the wait set.
    const double wait = deadline <= now ? 0.0 : static_cast<double>(std::min<std::uint64_t>(deadline - now, 1u << 30));
    timeout_ = static_cast<int>(emscripten_set_timeout(OnTimeout, wait, this));
    timeoutDeadline_ = deadline;
}

}  // namespace vaskar
