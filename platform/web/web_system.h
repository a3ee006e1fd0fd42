// The browser backend: each toolkit window is a canvas of its own in the
// page, drawn with the canvas's 2D context (pictures put once into an
// off-screen canvas each and kept while they are shown, text in the font the
// page loads). Mouse and keys come through Emscripten's html5 callbacks;
// timers are browser timeouts, and between events the program gives the
// browser back its main loop.
//
// Every window is magnified by the largest whole number at which it fits the
// browser window, in device pixels and without smoothing, and the windows
// keep their places relative to one another about the middle of the page.
// The game sees client pixels only: window_scale.h maps each mouse position.
//
// A message box is an overlay in the page with an OK button; it does not
// hold up the program, as a browser page cannot wait in a call.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/control.h"
#include "platform/image.h"
#include "platform/system.h"
#include "platform/window_scale.h"

namespace vaskar {

class WebSystem : public System {
public:
    WebSystem();
    ~WebSystem() override;
    WebSystem(const WebSystem&) = delete;
    WebSystem& operator=(const WebSystem&) = delete;

    ScreenSize Screen() const override;
    std::uint64_t NowMs() const override;
    void MessageBox(const std::string& text, const std::string& title) override;
    // Opens the address in a new tab; a page of the game's own, which the
    // program knows by a file address, is taken from beside the page.
    void OpenUrl(const std::string& address) override;
    void RunPendingEvents() override;
    void Quit() override;
    bool Quitting() const override { return quitting_; }
    void WindowShown(Window& window) override;
    void WindowHidden(Window& window) override;
    void WindowRepaint(Window& window) override;

    // The picture of one of the pointers, hot spot in pixels; a control
    // asking for a shape that has none shows the hand.
    void SetPointer(PointerShape shape, const ImagePtr& picture, int hotX, int hotY);

    // Starts taking input from the page. The program then returns to the
    // browser; everything else happens in callbacks.
    void Listen();

    // Called from the page's callbacks.
    void MouseButton(int canvas, bool down, double cssX, double cssY);
    void MouseMove(int canvas, double cssX, double cssY);
    // `key` is the browser's key code, which is the toolkit's virtual key for
    // every key the game knows. Returns whether the key went to a window.
    bool Key(bool down, int key, bool repeat);
    void KeyboardLost();
    void Resized();
    void TimeoutFired();

private:
public:
    // One window's canvas; its place in canvases_ is the mouse callbacks'
    // user data.
    struct Canvas {
        WebSystem* system = nullptr;
        int number = 0;
        int scale = 1;
        double pixelRatio = 1;  // device pixels to a CSS pixel when it was placed
    };

private:
    Window* WindowOfCanvas(int number) const;
    Window* KeyWindow() const;
    PixelPoint ClientPoint(const Window& window, const Canvas& canvas, double cssX, double cssY) const;
    void Place(Window& window, Canvas& canvas);
    void Paint(const Window& window, const Canvas& canvas);
    void UpdatePointer(Window& window, const Canvas& canvas, int x, int y);
    // After every event: the timers that fell due, the windows drawn, and a
    // timeout set for the next tick.
    void Settle();

    std::map<const Window*, Canvas> canvases_;
    int nextCanvas_ = 1;
    const Window* keyWindow_ = nullptr;  // the window last shown or clicked
    struct PointerPicture {
        ImagePtr picture;
        int hotX = 0, hotY = 0;
    };
    std::map<PointerShape, PointerPicture> pointers_;
    double start_ = 0;
    int timeout_ = 0;                    // the browser's id for the pending timeout, or 0
    std::uint64_t timeoutDeadline_ = 0;  // the clock time it falls due at
    bool quitting_ = false;
    bool settling_ = false;
    bool dirty_ = true;
};

}  // namespace vaskar
