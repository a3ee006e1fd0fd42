#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gl_driver.h"
#include "platform/page_opener.h"
#include "platform/printable.h"
#include "platform/sdl/lost_windows.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_painter.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {

struct SdlSystem::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;  // the client area at its own size, drawn first
    int scale = 1;                  // the windowed magnification
    std::uint32_t format = 0;       // of the canvas and the pictures
    std::unique_ptr<WindowPainter> painter;
    // Without a GPU, SDL's software renderer draws on a surface of our own
    // (the canvas), which is then magnified by a plain copy straight into the
    // window's own surface: no texture the window's size, no pixel-by-pixel
    // stretch, no read-back.
    SDL_Surface* canvasSurface = nullptr;
    // What the window's surface last showed, whole: the surface, its size,
    // where the canvas went and how large. While it stays the same only
    // what changed is copied again; anything that may have spoilt what the
    // display shows (an exposure, a resize) forgets it.
    struct Shown {
        SDL_Surface* surface = nullptr;
        int width = 0, height = 0, x = 0, y = 0, scale = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> shownAs;
    ~Native() {
        painter.reset();
        if (canvas) SDL_DestroyTexture(canvas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (canvasSurface) SDL_FreeSurface(canvasSurface);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {

SDL_Surface* SurfaceOf(const Image& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// The picture magnified by a whole number, each pixel a square of copies.
Image Magnified(const Image& image, int scale) {
    Image big;
    big.width = image.width * scale;
    big.height = image.height * scale;
    big.rgba.resize(static_cast<std::size_t>(big.width) * static_cast<std::size_t>(big.height) * 4);
    MagnifyPixels(image.rgba.data(), image.width * 4, image.width, image.height, scale, big.rgba.data(), big.width * 4);
    return big;
}

PixelSize ClientPixels(const Window& window) {
    return {TwipsToPixels(window.clientWidth), TwipsToPixels(window.clientHeight)};
}

PixelSize DesktopPixels() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {1024, 768};
    return {mode.w, mode.h};
}

// The windowed magnification of a window: VASKAR_SCALE when it holds a
// valid scale, otherwise the largest that fits the screen with room to spare.
int ChosenScale(PixelSize client) {
    const char* asked = SDL_getenv("VASKAR_SCALE");
    if (asked && *asked) {
        if (auto scale = ScaleFromText(asked)) return *scale;
        std::fprintf(stderr, "VASKAR_SCALE=%s is not a whole number from 1 to %d; choosing the scale to fit\n",
                     EscapeBytes(asked).c_str(), kMaxWindowScale);
    }
    return FittingScale(client, DesktopPixels());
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
            reason = *SDL_GetError() ? EscapeBytes(SDL_GetError()) : "SDL gives no reason";
        }
        if (!error.empty()) error += "; ";
        error +=
            std::string(variable) + "=" + EscapeBytes(value) + " is set but that display cannot be reached: " + reason;
    }
    return error.empty() ? "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)" : error;
}

// Whether SDL's software renderer is asked for, by VASKAR_RENDERER or by
// SDL_RENDER_DRIVER itself.
bool SoftwareAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// VASKAR_RENDERER=software draws with SDL's software renderer and keeps the
// window surface off the GPU too, so no GL library is loaded (SDL otherwise
// accelerates the surface with GL even for the software renderer). Unset,
// SDL picks the renderer that gives the best picture.
void ChooseRenderer() {
    const char* asked = SDL_getenv("VASKAR_RENDERER");
    if (!asked || !*asked) return;
    if (SDL_strcmp(asked, "software") == 0) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        std::fprintf(stderr, "VASKAR_RENDERER=%s is not \"software\"; using the default renderer\n", asked);
    }
}

}  // namespace

SdlSystem::SdlSystem() = default;

std::unique_ptr<SdlSystem> SdlSystem::Create(std::string& error) {
    SurviveLostWindows();
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    ChooseRenderer();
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
    HearOfLostWindows();
    std::unique_ptr<SdlSystem> system(new SdlSystem());
    if (driver == "x11" && !SoftwareAsked() && !GpuDevicePresent()) {
        // No GPU to ask: the windows are drawn on surfaces of our own, as
        // when the GL driver proves to rasterise on the CPU, without loading it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        system->noGpu_ = true;
    }
    system->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return system;
}

SdlSystem::~SdlSystem() {
    natives_.clear();
    for (auto& [key, cursor] : cursors_) SDL_FreeCursor(cursor);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenSize SdlSystem::Screen() const {
    const PixelSize screen = DesktopPixels();
    return {PixelsToTwips(screen.width), PixelsToTwips(screen.height)};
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
    // Said on standard error, if the opener is missing or fails, when it ends.
    OpenPage("xdg-open", address);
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

namespace {

// The format pictures and the canvas are held in: the window's own where it
// has four bytes a pixel and the renderer takes it, so that drawing copies
// without converting; otherwise ARGB8888.
std::uint32_t DrawingFormat(SDL_Window* window, SDL_Renderer* renderer) {
    const std::uint32_t own = SDL_GetWindowPixelFormat(window);
    SDL_RendererInfo info{};
    if (own != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(own) == 4 && SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == own) return own;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Whether the renderer draws on the CPU: SDL's software renderer, or a GL
// driver that rasterises in software (Mesa's llvmpipe and softpipe, as under
// Xvfb or on a machine without a GPU driver). Either way a window magnified
// by whole numbers looks the same drawn on our own surface, at a fraction of
// the cost and memory.
bool RasterisesOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current on this thread once it is made.
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && GlRendererIsSoftware(name);
}

}  // namespace

std::uint32_t SdlSystem::NativeId(const Window& window) const {
    Native* native = NativeOf(window);
    return native ? SDL_GetWindowID(native->window) : 0;
}

void SdlSystem::WindowShown(Window& window) {
    Native* native = NativeOf(window);
    const PixelSize client = ClientPixels(window);
    if (!native) {
        auto made = std::make_unique<Native>();
        made->scale = ChosenScale(client);
        const PixelSize size = Windowed(client, made->scale).Scaled();
        made->window = SDL_CreateWindow(window.caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        size.width, size.height, SDL_WINDOW_HIDDEN);
        if (!made->window) {
            std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
            return;
        }
        LearnLostWindowErrors(made->window);
        if (!SoftwareAsked() && !noGpu_) {
            made->renderer = SDL_CreateRenderer(made->window, -1, SDL_RENDERER_TARGETTEXTURE);
            if (made->renderer && RasterisesOnCpu(made->renderer)) {
                // No GPU: drawing on our own surface is the cheaper way, for
                // the same picture. The window surface must then be SDL's
                // plain one, not a texture of the same GL driver.
                SDL_DestroyRenderer(made->renderer);
                made->renderer = nullptr;
                noGpu_ = true;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
        }
        if (made->renderer) {
            made->format = DrawingFormat(made->window, made->renderer);
            made->canvas =
                SDL_CreateTexture(made->renderer, made->format, SDL_TEXTUREACCESS_TARGET, client.width, client.height);
            if (made->canvas) SDL_SetTextureScaleMode(made->canvas, SDL_ScaleModeNearest);
        } else if (SDL_Surface* shown = SDL_GetWindowSurface(made->window)) {
            const std::uint32_t own = shown->format->format;
            made->format = SDL_BYTESPERPIXEL(own) == 4 ? own : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
            made->canvasSurface = SDL_CreateRGBSurfaceWithFormat(0, client.width, client.height, 32, made->format);
            if (made->canvasSurface) made->renderer = SDL_CreateSoftwareRenderer(made->canvasSurface);
        }
        if (!made->renderer || (!made->canvas && !made->canvasSurface)) {
            std::fprintf(stderr, "cannot draw in a window: %s\n", SDL_GetError());
            return;
        }
        made->painter = std::make_unique<WindowPainter>(made->renderer, made->format, made->canvasSurface);
        if (window.icon) {
            if (SDL_Surface* icon = SurfaceOf(*window.icon)) {
                SDL_SetWindowIcon(made->window, icon);
                SDL_FreeSurface(icon);
            }
        }
        native = made.get();
        natives_.emplace(&window, std::move(made));
    }
    const PixelPoint place = ScaledPlace({TwipsToPixels(window.left), TwipsToPixels(window.top)}, native->scale,
                                         Windowed(client, native->scale).Scaled(), DesktopPixels());
    SDL_SetWindowPosition(native->window, place.x, place.y);
    if (FullscreenCapable(window))
        SDL_SetWindowFullscreen(native->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowWindow(native->window);
    SDL_RaiseWindow(native->window);
    native->shownAs.reset();
    dirty_ = true;
}

void SdlSystem::WindowHidden(Window& window) {
    if (Native* native = NativeOf(window)) SDL_HideWindow(native->window);
}

void SdlSystem::WindowRepaint(Window& window) {
    if (Native* native = NativeOf(window)) Paint(*native);
}

void SdlSystem::SetPointer(PointerShape shape, const ImagePtr& picture, int hotX, int hotY) {
    if (!picture) return;
    std::erase_if(cursors_, [shape](const auto& entry) {
        if (entry.first.first != shape) return false;
        SDL_FreeCursor(entry.second);
        return true;
    });
    pointers_[shape] = PointerPicture{picture, hotX, hotY};
}

// A pointer magnified as the window under it is, made at first use; the
// hand stands in for a shape that has no picture.
SDL_Cursor* SdlSystem::PointerAt(PointerShape shape, int scale) {
    if (!pointers_.contains(shape)) shape = PointerShape::Hand;
    const auto found = pointers_.find(shape);
    if (found == pointers_.end()) return nullptr;
    auto it = cursors_.find({shape, scale});
    if (it != cursors_.end()) return it->second;
    const PointerPicture& pointer = found->second;
    const Image big = Magnified(*pointer.picture, scale);
    SDL_Cursor* cursor = nullptr;
    if (SDL_Surface* surface = SurfaceOf(big)) {
        cursor = SDL_CreateColorCursor(surface, pointer.hotX * scale + scale / 2, pointer.hotY * scale + scale / 2);
        SDL_FreeSurface(surface);
    }
    cursors_.emplace(std::pair{shape, scale}, cursor);
    return cursor;
}

WindowScale SdlSystem::ScaleOf(const Window& window) const {
    const PixelSize client = ClientPixels(window);
    Native* native = NativeOf(window);
    if (!native) return Windowed(client, 1);
    if (SDL_GetWindowFlags(native->window) & SDL_WINDOW_FULLSCREEN) {
        if (const auto output = OutputSize(*native)) return Letterboxed(client, *output);
    }
    return Windowed(client, native->scale);
}

void SdlSystem::UpdatePointer(Window& window, int x, int y) {
    const WindowScale scale = ScaleOf(window);
    const Control* over = nullptr;
    if (auto p = scale.ToClient({x, y})) over = window.PointerControl(PixelCentreTwips(p->x), PixelCentreTwips(p->y));
    SDL_Cursor* hand = over && over->handPointer ? PointerAt(over->pointerShape, scale.scale) : nullptr;
    SDL_Cursor* wanted = hand ? hand : arrow_;
    if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

bool SdlSystem::FullscreenCapable(const Window& window) const {
    return std::find(fullscreenIds_.begin(), fullscreenIds_.end(), window.id) != fullscreenIds_.end();
}

void SdlSystem::SetFullscreen(bool on) {
    fullscreen_ = on;
    for (auto& [window, native] : natives_) {
        if (FullscreenCapable(*window)) {
            SDL_SetWindowFullscreen(native->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
    }
    dirty_ = true;
}

// F11 or Alt+Enter on a fullscreen-capable window: a press toggles
// fullscreen (once, however long it is held), and neither the press nor
// the release reaches the game.
bool SdlSystem::FullscreenKey(const Window& window, const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    const bool toggle =
        key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
    if (!toggle || !FullscreenCapable(window)) return false;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullscreen(!fullscreen_);
    return true;
}

void SdlSystem::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        Quit();
        return;
    case SDL_SYSWMEVENT:
        if (const unsigned long lost = DestroyedXWindow(event)) WindowLost(lost);
        return;
    case SDL_WINDOWEVENT: {
        Window* window = WindowOf(event.window.windowID);
        if (!window) return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            window->DeliverClose();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            window->DeliverKeyboardLost();
            break;
        default:
            break;
        }
        if (Native* native = NativeOf(*window)) native->shownAs.reset();
        dirty_ = true;
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        if (Window* window = WindowOf(event.button.windowID)) {
            // On the black margins: a point outside every control.
            const PixelPoint p =
                ScaleOf(*window).ToClient({event.button.x, event.button.y}).value_or(PixelPoint{-1, -1});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                window->DeliverMouseDown(p.x, p.y);
            } else {
                window->DeliverMouseUp(p.x, p.y);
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
            if (FullscreenKey(*window, event)) return;
            window->DeliverKeyDown(VirtualKey(event.key.keysym.sym), event.key.repeat != 0);
            dirty_ = true;
        }
        return;
    case SDL_KEYUP:
        if (Window* window = WindowOf(event.key.windowID)) {
            if (FullscreenKey(*window, event)) return;
            window->DeliverKeyUp(VirtualKey(event.key.keysym.sym));
            dirty_ = true;
        }
        return;
    default:
        return;
    }
}

// A window destroyed from outside: what is left of it goes (a new one is made
// if the game shows it again), and the game hears it as its close box.
void SdlSystem::WindowLost(unsigned long xWindow) {
    for (auto it = natives_.begin(); it != natives_.end(); ++it) {
        if (XWindowOf(it->second->window) != xWindow) continue;
        Window* window = const_cast<Window*>(it->first);
        ReadyLostWindowForDestroy(it->second->window);
        natives_.erase(it);
        window->DeliverClose();
        dirty_ = true;
        return;
    }
}

// Draws the client area at its own size on the canvas, then the canvas
// magnified onto the window, on black.
void SdlSystem::Paint(Native& native) {
    for (auto& [window, n] : natives_) {
        if (n.get() != &native || !native.painter) continue;
        SDL_SetRenderTarget(native.renderer, native.canvas);
        const std::optional<PixelArea> drawn = native.painter->Paint(*window);
        SDL_SetRenderTarget(native.renderer, nullptr);
        const WindowScale scale = ScaleOf(*window);
        if (native.canvasSurface) {
            if (drawn) SDL_RenderFlush(native.renderer);
            CopyToWindowSurface(native, scale, drawn);
            continue;
        }
        const PixelSize size = scale.Scaled();
        const SDL_Rect target{scale.offset.x, scale.offset.y, size.width, size.height};
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(native.renderer, &outputWidth, &outputHeight);
        if (target.x > 0 || target.y > 0 || target.w < outputWidth || target.h < outputHeight) {
            SDL_SetRenderDrawColor(native.renderer, 0, 0, 0, 255);
            SDL_RenderClear(native.renderer);
        }
        SDL_RenderCopy(native.renderer, native.canvas, nullptr, &target);
        SDL_RenderPresent(native.renderer);
    }
}

void SdlSystem::CopyToWindowSurface(Native& native, const WindowScale& scale, const std::optional<PixelArea>& drawn) {
    SDL_Surface* shown = SDL_GetWindowSurface(native.window);
    if (!shown) return;
    const PixelSize size = scale.Scaled();
    SDL_Rect target{scale.offset.x, scale.offset.y, size.width, size.height};
    SDL_Surface* canvas = native.canvasSurface;
    const bool fits = target.x >= 0 && target.y >= 0 && target.x + target.w <= shown->w &&
                      target.y + target.h <= shown->h && size.width == canvas->w * scale.scale &&
                      size.height == canvas->h * scale.scale;
    if (!fits || shown->format->format != canvas->format->format || SDL_LockSurface(shown) != 0) {
        // A window surface in another format, or of a size the window
        // manager chose: SDL converts and clips.
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        SDL_BlitScaled(canvas, nullptr, shown, &target);
        SDL_UpdateWindowSurface(native.window);
        native.shownAs.reset();
        return;
    }
    auto* to = static_cast<std::uint8_t*>(shown->pixels) + static_cast<std::ptrdiff_t>(target.y) * shown->pitch +
               static_cast<std::ptrdiff_t>(target.x) * 4;
    const auto* from = static_cast<const std::uint8_t*>(canvas->pixels);
    const Native::Shown now{shown, shown->w, shown->h, target.x, target.y, scale.scale};
    if (native.shownAs != now) {
        // A new surface, place or scale: all of it, on black.
        if (target.x > 0 || target.y > 0 || target.w < shown->w || target.h < shown->h) {
            SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        }
        MagnifyPixels(from, canvas->pitch, canvas->w, canvas->h, scale.scale, to, shown->pitch);
        SDL_UnlockSurface(shown);
        SDL_UpdateWindowSurface(native.window);
        native.shownAs = now;
        return;
    }
    // The surface still holds the last picture: only what was drawn again,
    // and of that what came out different, is magnified and handed to the
    // display.
    std::optional<PixelArea> changed;
    if (drawn) {
        const int s = scale.scale;
        const std::ptrdiff_t fromAt = static_cast<std::ptrdiff_t>(drawn->y) * canvas->pitch + drawn->x * 4;
        const std::ptrdiff_t toAt = static_cast<std::ptrdiff_t>(drawn->y) * s * shown->pitch + drawn->x * s * 4;
        changed = ChangedArea(from + fromAt, canvas->pitch, drawn->width, drawn->height, s, to + toAt, shown->pitch);
        if (changed) {
            changed->x += drawn->x;
            changed->y += drawn->y;
            MagnifyPixels(from + static_cast<std::ptrdiff_t>(changed->y) * canvas->pitch + changed->x * 4,
                          canvas->pitch, changed->width, changed->height, s,
                          to + static_cast<std::ptrdiff_t>(changed->y) * s * shown->pitch + changed->x * s * 4,
                          shown->pitch);
        }
    }
    SDL_UnlockSurface(shown);
    if (changed) {
        const SDL_Rect area{target.x + changed->x * scale.scale, target.y + changed->y * scale.scale,
                            changed->width * scale.scale, changed->height * scale.scale};
        SDL_UpdateWindowSurfaceRects(native.window, &area, 1);
    }
}

std::optional<PixelSize> SdlSystem::OutputSize(const Native& native) const {
    PixelSize output;
    if (native.canvasSurface) {
        SDL_GetWindowSize(native.window, &output.width, &output.height);
        return output;
    }
    if (SDL_GetRendererOutputSize(native.renderer, &output.width, &output.height) != 0) return std::nullopt;
    return output;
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
        const int untilTick =
            next->Deadline() <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next->Deadline() - now, INT_MAX));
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
    while (Step(-1)) {}
}

bool SdlSystem::ReadPixel(const Window& window, int x, int y, std::uint8_t rgba[4]) {
    std::vector<std::uint8_t> pixel;
    if (!ReadPixels(window, x, y, 1, 1, pixel)) return false;
    std::copy(pixel.begin(), pixel.end(), rgba);
    return true;
}

bool SdlSystem::ReadPixels(const Window& window, int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    Native* native = NativeOf(window);
    if (!native || !native->painter || width <= 0 || height <= 0) return false;
    Paint(*native);  // and shown, so that the window never lags what the painter drew
    SDL_SetRenderTarget(native->renderer, native->canvas);
    const SDL_Rect area{x, y, width, height};
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const bool read =
        SDL_RenderReadPixels(native->renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(native->renderer, nullptr);
    return read;
}

}  // namespace vaskar
