// The SDL2 backend: each toolkit window is a real SDL window drawn with
// SDL_Renderer (on the GPU; without one, or with a GL driver that rasterises
// on the CPU, SDL's software renderer draws on a surface of our own, and what
// changed of it is copied magnified into the window's surface). The main
// loop sleeps in SDL_WaitEventTimeout until the next event or timer
// deadline, so an idle game uses no CPU.
//
// Windows are drawn at their own size and magnified by a whole number,
// nearest neighbour: the largest that fits the screen with room to spare, or
// VASKAR_SCALE. The windows named fullscreen-capable toggle fullscreen
// together on F11 and Alt+Enter, letterboxed on black. The game sees client
// pixels only: window_scale.h maps every mouse position back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/image.h"
#include "platform/system.h"
#include "platform/window_scale.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace vaskar {

class WindowPainter;

class SdlSystem : public System {
public:
    // Starts SDL's video; on failure returns nullptr and says why in `error`:
    // which display DISPLAY or WAYLAND_DISPLAY names and SDL's reason it could
    // not be reached, or that neither is set. Drawing off screen counts as a
    // failure unless SDL_VIDEODRIVER asks for it.
    static std::unique_ptr<SdlSystem> Create(std::string& error);
    ~SdlSystem() override;

    ScreenSize Screen() const override;
    std::uint64_t NowMs() const override;
    void MessageBox(const std::string& text, const std::string& title) override;
    void OpenUrl(const std::string& address) override;
    void RunPendingEvents() override;
    void Quit() override { quitting_ = true; }
    bool Quitting() const override { return quitting_; }
    void WindowShown(Window& window) override;
    void WindowHidden(Window& window) override;
    void WindowRepaint(Window& window) override;

    // The pointing hand shown over clickable controls; hot spot in pixels.
    void SetHandPointer(const ImagePtr& picture, int hotX, int hotY) {
        SetPointer(PointerShape::Hand, picture, hotX, hotY);
    }
    // The picture of one of the pointers; a control asking for a shape that
    // has none shows the hand.
    void SetPointer(PointerShape shape, const ImagePtr& picture, int hotX, int hotY);
    // The windows (by id) that F11 and Alt+Enter switch to fullscreen and
    // back; those keys then never reach them.
    void AllowFullscreen(std::vector<std::string> windowIds) { fullscreenIds_ = std::move(windowIds); }
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // How the window's client pixels lie on its native window now.
    WindowScale ScaleOf(const Window& window) const;

    // Runs until the program ends.
    void Run();
    // One turn of the loop: waits at most maxWaitMs for an event or a timer,
    // handles what came, repaints. Returns false once the program is ending.
    bool Step(int maxWaitMs);

    // For tests: the native window id, and the colour of one client pixel as
    // last drawn (RGBA); false when the window has no native window yet.
    std::uint32_t NativeId(const Window& window) const;
    bool ReadPixel(const Window& window, int x, int y, std::uint8_t rgba[4]);
    // The same for a whole rectangle, row by row.
    bool ReadPixels(const Window& window, int x, int y, int width, int height, std::vector<std::uint8_t>& rgba);

private:
    SdlSystem();
    struct Native;
    Native* NativeOf(const Window& window) const;
    Window* WindowOf(std::uint32_t nativeId) const;
    void Handle(const SDL_Event& event);
    void WindowLost(unsigned long xWindow);
    void PaintAll();
    void Paint(Native& native);
    // The canvas surface magnified by our own copy onto the window's surface.
    void CopyToWindowSurface(Native& native, const WindowScale& scale, const std::optional<PixelArea>& drawn);
    // The window's size in pixels as it is drawn.
    std::optional<PixelSize> OutputSize(const Native& native) const;
    void UpdatePointer(Window& window, int x, int y);
    bool FullscreenKey(const Window& window, const SDL_Event& event);
    bool FullscreenCapable(const Window& window) const;
    SDL_Cursor* PointerAt(PointerShape shape, int scale);

    std::map<const Window*, std::unique_ptr<Native>> natives_;
    struct PointerPicture {
        ImagePtr picture;
        int hotX = 0, hotY = 0;
    };
    std::map<PointerShape, PointerPicture> pointers_;
    std::map<std::pair<PointerShape, int>, SDL_Cursor*> cursors_;  // each pointer, by shape and scale
    SDL_Cursor* arrow_ = nullptr;
    std::vector<std::string> fullscreenIds_;
    bool fullscreen_ = false;
    bool quitting_ = false;
    bool dirty_ = true;
    bool noGpu_ = false;  // the GL driver proved to rasterise on the CPU
};

}  // namespace vaskar
