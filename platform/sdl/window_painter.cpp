#include "platform/sdl/window_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/pixel_order.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {

namespace {

constexpr SDL_Color kOutline{255, 214, 64, 255};  // hotspot outlines, visible on any scene

// Looks at the alpha byte of each RGBA pixel, at offsets 3, 7, 11 and so on; an image without
// pixels counts as opaque.
bool Opaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

// Whether the window's pixels are B, G, R and alpha (or a spare byte) in
// memory, as on most desktops; pictures with transparency are held in
// ARGB8888, which is B, G, R, A in memory too.
bool DrawsInBgra(std::uint32_t format) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
}

SDL_Rect PixelRect(const Control& c) {
    return SDL_Rect{TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width), TwipsToPixels(c.height)};
}

}  // namespace

WindowPainter::WindowPainter(SDL_Renderer* renderer, std::uint32_t format, SDL_Surface* canvas)
    : renderer_(renderer), format_(format), canvas_(canvas) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

WindowPainter::~WindowPainter() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, font] : fonts_) {
        // A font that could not be opened is cached as null.
        if (font) TTF_CloseFont(font);
    }
}

// A picture copied straight into a texture SDL's software renderer holds in
// memory, in the window's format, when it is opaque there (or the format
// keeps alpha): no buffer between, no second copy.
SDL_Texture* WindowPainter::SoftwareTextureFor(const Image& image, bool& opaque) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    const auto width = static_cast<std::size_t>(image.width);
    opaque = true;
    for (int y = 0; y < image.height; ++y) {
        opaque &= CopyToBgra(image.rgba.data() + static_cast<std::size_t>(y) * width * 4, width,
                             static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    }
    SDL_UnlockTexture(texture);
    if (!opaque && format_ != SDL_PIXELFORMAT_ARGB8888) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

const WindowPainter::Cached* WindowPainter::CachedFor(const Image& image) {
    auto it = textures_.find(image.id);
    if (it == textures_.end()) {
        bool opaque = false;
        SDL_Texture* texture = software_ && DrawsInBgra(format_) ? SoftwareTextureFor(image, opaque) : nullptr;
        if (!texture) {
            // Converted once to the format the window draws in: an opaque
            // picture is then copied without blending or conversion.
            const auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(image.rgba.size());
            const int pitch = image.width * 4;
            if (DrawsInBgra(format_)) {
                opaque = CopyToBgra(image.rgba.data(), image.rgba.size() / 4, pixels.get());
            } else {
                opaque = Opaque(image);
                if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                                      opaque ? format_ : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888),
                                      pixels.get(), pitch) != 0) {
                    return nullptr;
                }
            }
            const std::uint32_t format = opaque ? format_ : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
            texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
            if (!texture) return nullptr;
            SDL_UpdateTexture(texture, nullptr, pixels.get(), pitch);
        }
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        it = textures_.emplace(image.id, Cached{texture, opaque}).first;
    }
    return &it->second;
}

SDL_Texture* WindowPainter::TextureFor(const Image& image) {
    const Cached* cached = CachedFor(image);
    return cached ? cached->texture : nullptr;
}

// The key joins weight and size, as in "b12.000000". A failed lookup is stored as null too, so the
// search for a font file is not repeated on every paint.
TTF_Font* WindowPainter::Font(bool bold, double points) {
    const std::string key = std::string(bold ? "b" : "r") + std::to_string(points);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (TTF_WasInit() || TTF_Init() == 0) {
        const std::string file = FindFontFile(bold ? "sans-serif:bold" : "sans-serif");
        // Points at 96 dots to the inch, as the window's pixels are laid out.
        const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0));
        // SDL_ttf sizes fonts at 72 dots to the inch, where a point equals a pixel, so the pixel
        // count is passed: 12 points become 16.
        if (!file.empty()) font = TTF_OpenFont(file.c_str(), pixels);
    }
    fonts_.emplace(key, font);
    return font;
}

void WindowPainter::DrawText(const Control& c) {
    const SDL_Rect box = PixelRect(c);
    SDL_SetRenderDrawColor(renderer_, c.style.background.r, c.style.background.g, c.style.background.b, 255);
    SDL_RenderFillRect(renderer_, &box);
    TTF_Font* font = Font(c.style.bold, c.style.points);
    // The box is already filled, so these cases leave it blank. A width of 8 or less would make
    // the wrap width zero or, once cast to unsigned, huge.
    if (!font || c.text.empty() || box.w <= 8) return;
    const SDL_Color colour{c.style.foreground.r, c.style.foreground.g, c.style.foreground.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), colour, static_cast<Uint32>(box.w - 8));
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        // Source and target have equal sizes, so long text is cut off, not squeezed: in a box 100
        // by 20, text of 90 by 35 shows its top 18 rows.
        SDL_Rect target{box.x + 4, box.y + 2, std::min(surface->w, box.w - 8), std::min(surface->h, box.h - 2)};
        SDL_Rect source{0, 0, target.w, target.h};
        SDL_RenderCopy(renderer_, texture, &source, &target);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

// An opaque picture's part inside `area`, copied onto our own canvas in
// the window's byte order; false where the picture must go through a texture.
bool WindowPainter::CopyOntoCanvas(const Image& image, int x, int y, const PixelArea& area) {
    if (!canvas_ || !image.opaque || !DrawsInBgra(format_) || canvas_->format->format != format_) return false;
    const PixelArea part =
        Intersection(Intersection({x, y, image.width, image.height}, area), {0, 0, canvas_->w, canvas_->h});
    if (part.width <= 0 || part.height <= 0) return true;
    SDL_RenderFlush(renderer_);  // what was asked for before lies below
    if (SDL_LockSurface(canvas_) != 0) return false;
    const auto width = static_cast<std::size_t>(image.width);
    for (int row = part.y; row < part.y + part.height; ++row) {
        const std::uint8_t* from =
            image.rgba.data() + (static_cast<std::size_t>(row - y) * width + static_cast<std::size_t>(part.x - x)) * 4;
        auto* to = static_cast<std::uint8_t*>(canvas_->pixels) + static_cast<std::ptrdiff_t>(row) * canvas_->pitch +
                   static_cast<std::ptrdiff_t>(part.x) * 4;
        CopyToBgra(from, static_cast<std::size_t>(part.width), to);
    }
    SDL_UnlockSurface(canvas_);
    return true;
}

// Whether the picture hides what lies below it.
bool WindowPainter::DrawnOpaque(const Image& image) {
    if (image.opaque) return true;
    const Cached* cached = CachedFor(image);
    return cached && cached->opaque;
}

// A picture at its natural size with its top left corner at x, y.
void WindowPainter::DrawPicture(const Image& image, int x, int y, const PixelArea& area) {
    if (CopyOntoCanvas(image, x, y, area)) return;
    if (SDL_Texture* texture = TextureFor(image)) {
        const SDL_Rect natural{x, y, image.width, image.height};
        SDL_RenderCopy(renderer_, texture, nullptr, &natural);
    }
}

void WindowPainter::DrawControl(const Control& c, const PixelArea& area) {
    const SDL_Rect rect = PixelRect(c);
    switch (c.kind) {
    case ControlKind::Picture:
        if (c.picture) DrawPicture(*c.picture, rect.x, rect.y, area);
        break;
    case ControlKind::PictureButton:
        if (c.picture) {
            if (SDL_Texture* texture = TextureFor(*c.picture)) SDL_RenderCopy(renderer_, texture, nullptr, &rect);
        }
        break;
    case ControlKind::TextBox:
        DrawText(c);
        break;
    case ControlKind::Label:
        break;  // transparent
    }
    if (c.border) {
        SDL_SetRenderDrawColor(renderer_, kOutline.r, kOutline.g, kOutline.b, kOutline.a);
        SDL_RenderDrawRect(renderer_, &rect);
    }
}

// Everything of the window inside `area`, which is drawn afresh. What lies
// below an opaque picture that covers all of the area is not drawn.
void WindowPainter::DrawArea(const Window& window, const PixelArea& area) {
    const SDL_Rect clip{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    const std::vector<Control*>& order = window.DrawOrder();
    std::size_t from = order.size();  // the topmost opaque picture that covers all of it, if one does
    for (std::size_t i = order.size(); i-- > 0;) {
        const Control& c = *order[i];
        if (!c.visible || c.kind != ControlKind::Picture || !c.picture) continue;
        const PixelArea natural{TwipsToPixels(c.left), TwipsToPixels(c.top), c.picture->width, c.picture->height};
        if (Intersection(natural, area) == area && DrawnOpaque(*c.picture)) {
            from = i;
            break;
        }
    }
    if (from == order.size()) {
        from = 0;
        const Image* background = window.backgroundPicture.get();
        const bool covered = background && background->width >= TwipsToPixels(window.clientWidth) &&
                             background->height >= TwipsToPixels(window.clientHeight) && DrawnOpaque(*background);
        if (!covered) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, window.background.r, window.background.g, window.background.b, 255);
            SDL_RenderFillRect(renderer_, &clip);
        }
        if (background) DrawPicture(*background, 0, 0, area);
    }
    for (std::size_t i = from; i < order.size(); ++i) {
        const Control& c = *order[i];
        if (!c.visible) continue;
        const PixelArea covers = Intersection(DescribeControl(c).Covers(), area);
        if (covers.width > 0 && covers.height > 0) DrawControl(c, area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::optional<PixelArea> WindowPainter::Paint(const Window& window) {
    DrawnFrame now = DescribeFrame(window);
    std::optional<PixelArea> area = PixelArea{0, 0, now.size.width, now.size.height};
    if (canvas_ && drawn_) area = ChangedBox(*drawn_, now);

    if (area) DrawArea(window, *area);
    // A texture stays while its picture is shown, drawn again this time or
    // left as it was on the canvas.
    std::erase_if(textures_, [&now](const auto& entry) {
        const std::uint64_t id = entry.first;
        const bool shown =
            id == now.backgroundPicture || std::any_of(now.controls.begin(), now.controls.end(),
                                                       [id](const DrawnControl& c) { return c.picture == id; });
        if (!shown) SDL_DestroyTexture(entry.second.texture);
        return !shown;
    });
    if (canvas_) drawn_ = std::move(now);
    return area;
}

}  // namespace vaskar
