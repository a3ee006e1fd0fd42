#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_painter.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {

struct SdlSystem::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<WindowPainter> painter;
    ~Native() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {

// Whether an executable of that name lies in one of the PATH's directories.
bool ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

SDL_Surface* SurfaceOf(const Image& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// Why no display could be opened, with SDL's video shut down: for each
// display the environment names, that it cannot be reached and SDL's reason
// from trying it alone; or that the environment names none.
constexpr std::pair<const char*, const char*> kDisplays[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};

std::string NoDisplayError() {
    std::string error;
    for (auto [variable, driver] : kDisplays) {
        const char* value = SDL_getenv(variable);
        if (!value || !*value) continue;
        SDL_ClearError();
        std::string reason;
        if (SDL_VideoInit(driver) == 0) {
            SDL_VideoQuit();
            reason = "it answers now; try again";
        } else {
            reason = *SDL_GetError() ? SDL_GetError() : "SDL gives no reason";
        }
        if (!error.empty()) error += "; ";
        error += std::string(variable) + "=" + value + " is set but that display cannot be reached: " + reason;
    }
    return error.empty() ? "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)" : error;
}

}  // namespace

SdlSystem::SdlSystem() = default;

std::unique_ptr<SdlSystem> SdlSystem::Create(std::string& error) {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Unless SDL_VIDEODRIVER asked for something other than a display,
        // say which display could not be reached.
        const bool displayAsked = driverAsked && std::any_of(std::begin(kDisplays), std::end(kDisplays), [&](auto d) {
            return SDL_strcasecmp(asked, d.second) == 0;
        });
        error = driverAsked && !displayAsked ? SDL_GetError() : NoDisplayError();
        return nullptr;
    }
    // With no display SDL falls back to drawing off screen; nobody would see
    // the game, so that counts as no display unless it was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && (!driverAsked || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = NoDisplayError();
        return nullptr;
    }
    std::unique_ptr<SdlSystem> system(new SdlSystem());
    system->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return system;
}

SdlSystem::~SdlSystem() {
    natives_.clear();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenSize SdlSystem::Screen() const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {PixelsToTwips(1024), PixelsToTwips(768)};
    return {PixelsToTwips(mode.w), PixelsToTwips(mode.h)};
}

std::uint64_t SdlSystem::NowMs() const { return SDL_GetTicks64(); }

void SdlSystem::MessageBox(const std::string& text, const std::string& title) {
    SDL_Window* parent = nullptr;
    for (auto& [window, native] : natives_) {
        if (window->Visible()) parent = native->window;
    }
    if (SDL_ShowSimpleMessageBox(0, title.c_str(), text.c_str(), parent) != 0) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    dirty_ = true;
}

void SdlSystem::OpenUrl(const std::string& address) {
    // SDL hands the address to xdg-open in a detached process and cannot
    // tell when that program is missing, so look for it first.
    if (!ProgramOnPath("xdg-open")) {
        std::fprintf(stderr, "cannot open %s: xdg-open is not installed (Debian package xdg-utils)\n",
                     address.c_str());
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) std::fprintf(stderr, "cannot open %s: %s\n", address.c_str(), SDL_GetError());
}

SdlSystem::Native* SdlSystem::NativeOf(const Window& window) const {
    auto it = natives_.find(&window);
    return it == natives_.end() ? nullptr : it->second.get();
}

Window* SdlSystem::WindowOf(std::uint32_t nativeId) const {
    for (auto& [window, native] : natives_) {
        if (SDL_GetWindowID(native->window) == nativeId) return const_cast<Window*>(window);
    }
    return nullptr;
}

std::uint32_t SdlSystem::NativeId(const Window& window) const {
    Native* native = NativeOf(window);
    return native ? SDL_GetWindowID(native->window) : 0;
}

void SdlSystem::WindowShown(Window& window) {
    Native* native = NativeOf(window);
    if (!native) {
        auto made = std::make_unique<Native>();
        made->window = SDL_CreateWindow(window.caption.c_str(), TwipsToPixels(window.left), TwipsToPixels(window.top),
                                        TwipsToPixels(window.clientWidth), TwipsToPixels(window.clientHeight),
                                        SDL_WINDOW_HIDDEN);
        if (!made->window) {
            std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
            return;
        }
        made->renderer = SDL_CreateRenderer(made->window, -1, 0);
        if (!made->renderer) made->renderer = SDL_CreateRenderer(made->window, -1, SDL_RENDERER_SOFTWARE);
        if (!made->renderer) {
            std::fprintf(stderr, "cannot draw in a window: %s\n", SDL_GetError());
            return;
        }
        made->painter = std::make_unique<WindowPainter>(made->renderer);
        if (window.icon) {
            if (SDL_Surface* icon = SurfaceOf(*window.icon)) {
                SDL_SetWindowIcon(made->window, icon);
                SDL_FreeSurface(icon);
            }
        }
        native = made.get();
        natives_.emplace(&window, std::move(made));
    }
    SDL_SetWindowPosition(native->window, TwipsToPixels(window.left), TwipsToPixels(window.top));
    SDL_ShowWindow(native->window);
    SDL_RaiseWindow(native->window);
    dirty_ = true;
}

void SdlSystem::WindowHidden(Window& window) {
    if (Native* native = NativeOf(window)) SDL_HideWindow(native->window);
}

void SdlSystem::WindowRepaint(Window& window) {
    if (Native* native = NativeOf(window)) Paint(*native);
}

void SdlSystem::SetHandPointer(const ImagePtr& picture, int hotX, int hotY) {
    if (!picture) return;
    SDL_Surface* surface = SurfaceOf(*picture);
    if (!surface) return;
    if (SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY)) {
        if (hand_) SDL_FreeCursor(hand_);
        hand_ = cursor;
    }
    SDL_FreeSurface(surface);
}

void SdlSystem::UpdatePointer(Window& window, int x, int y) {
    const Control* over = window.PointerControl(PixelCentreTwips(x), PixelCentreTwips(y));
    SDL_Cursor* wanted = over && over->handPointer && hand_ ? hand_ : arrow_;
    if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

void SdlSystem::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Quit();
            return;
        case SDL_WINDOWEVENT: {
            Window* window = WindowOf(event.window.windowID);
            if (!window) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: window->DeliverClose(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: window->DeliverKeyboardLost(); break;
                default: break;
            }
            dirty_ = true;
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            if (Window* window = WindowOf(event.button.windowID)) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    window->DeliverMouseDown(event.button.x, event.button.y);
                } else {
                    window->DeliverMouseUp(event.button.x, event.button.y);
                    dirty_ = true;
                }
                UpdatePointer(*window, event.button.x, event.button.y);
            }
            return;
        case SDL_MOUSEMOTION:
            if (Window* window = WindowOf(event.motion.windowID)) UpdatePointer(*window, event.motion.x, event.motion.y);
            return;
        case SDL_KEYDOWN:
            if (Window* window = WindowOf(event.key.windowID)) {
                window->DeliverKeyDown(VirtualKey(event.key.keysym.sym), event.key.repeat != 0);
                dirty_ = true;
            }
            return;
        case SDL_KEYUP:
            if (Window* window = WindowOf(event.key.windowID)) {
                window->DeliverKeyUp(VirtualKey(event.key.keysym.sym));
                dirty_ = true;
            }
            return;
        default:
            return;
    }
}

void SdlSystem::Paint(Native& native) {
    for (auto& [window, n] : natives_) {
        if (n.get() == &native && native.painter) {
            native.painter->Paint(*window);
            SDL_RenderPresent(native.renderer);
        }
    }
}

void SdlSystem::PaintAll() {
    for (auto& [window, native] : natives_) {
        if (window->Visible()) Paint(*native);
    }
    dirty_ = false;
}

void SdlSystem::RunPendingEvents() {
    SDL_Event event;
    while (!quitting_ && SDL_PollEvent(&event)) Handle(event);
    RunDueTimers();
    if (!quitting_) PaintAll();
}

bool SdlSystem::Step(int maxWaitMs) {
    if (quitting_) return false;
    int wait = maxWaitMs;
    if (Timer* next = NextTimer()) {
        const std::uint64_t now = NowMs();
        const int untilTick = next->Deadline() <= now ? 0
                              : static_cast<int>(std::min<std::uint64_t>(next->Deadline() - now, INT_MAX));
        if (wait < 0 || untilTick < wait) wait = untilTick;
    }
    SDL_Event event;
    const int got = wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait);
    if (got) {
        Handle(event);
        while (!quitting_ && SDL_PollEvent(&event)) Handle(event);
    }
    if (Timer* due = NextTimer(); due && due->Deadline() <= NowMs()) dirty_ = true;
    RunDueTimers();
    if (quitting_) return false;
    if (dirty_) PaintAll();
    return true;
}

void SdlSystem::Run() {
    while (Step(-1)) {
    }
}

bool SdlSystem::ReadPixel(const Window& window, int x, int y, std::uint8_t rgba[4]) {
    std::vector<std::uint8_t> pixel;
    if (!ReadPixels(window, x, y, 1, 1, pixel)) return false;
    std::copy(pixel.begin(), pixel.end(), rgba);
    return true;
}

bool SdlSystem::ReadPixels(const Window& window, int x, int y, int width, int height,
                           std::vector<std::uint8_t>& rgba) {
    Native* native = NativeOf(window);
    if (!native || !native->painter || width <= 0 || height <= 0) return false;
    native->painter->Paint(window);
    const SDL_Rect area{x, y, width, height};
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return SDL_RenderReadPixels(native->renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

}  // namespace vaskar
