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

WindowPainter::WindowPainter(SDL_Renderer* renderer, std::uint32_t format) : renderer_(renderer), format_(format) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

WindowPainter::~WindowPainter() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, font] : fonts_) {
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
        it = textures_.emplace(image.id, Cached{texture, opaque, false}).first;
    }
    it->second.used = true;
    return &it->second;
}

SDL_Texture* WindowPainter::TextureFor(const Image& image) {
    const Cached* cached = CachedFor(image);
    return cached ? cached->texture : nullptr;
}

TTF_Font* WindowPainter::Font(bool bold, double points) {
    const std::string key = std::string(bold ? "b" : "r") + std::to_string(points);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (TTF_WasInit() || TTF_Init() == 0) {
        const std::string file = FindFontFile(bold ? "sans-serif:bold" : "sans-serif");
        // Points at 96 dots to the inch, as the window's pixels are laid out.
        const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0));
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
    if (!font || c.text.empty() || box.w <= 8) return;
    const SDL_Color colour{c.style.foreground.r, c.style.foreground.g, c.style.foreground.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), colour, static_cast<Uint32>(box.w - 8));
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        SDL_Rect target{box.x + 4, box.y + 2, std::min(surface->w, box.w - 8), std::min(surface->h, box.h - 2)};
        SDL_Rect source{0, 0, target.w, target.h};
        SDL_RenderCopy(renderer_, texture, &source, &target);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

void WindowPainter::DrawControl(const Control& c) {
    const SDL_Rect rect = PixelRect(c);
    switch (c.kind) {
    case ControlKind::Picture:
        if (c.picture) {
            if (SDL_Texture* texture = TextureFor(*c.picture)) {
                const SDL_Rect natural{rect.x, rect.y, c.picture->width, c.picture->height};
                SDL_RenderCopy(renderer_, texture, nullptr, &natural);
            }
        }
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

void WindowPainter::Paint(const Window& window) {
    for (auto& [id, cached] : textures_) cached.used = false;

    // An opaque background picture as large as the window hides the colour.
    const Image* background = window.backgroundPicture.get();
    const Cached* backdrop = background ? CachedFor(*background) : nullptr;
    if (!backdrop || !backdrop->opaque || background->width < TwipsToPixels(window.clientWidth) ||
        background->height < TwipsToPixels(window.clientHeight)) {
        SDL_SetRenderDrawColor(renderer_, window.background.r, window.background.g, window.background.b, 255);
        SDL_RenderClear(renderer_);
    }
    if (backdrop) {
        const SDL_Rect natural{0, 0, background->width, background->height};
        SDL_RenderCopy(renderer_, backdrop->texture, nullptr, &natural);
    }
    for (const Control* c : window.DrawOrder()) {
        if (c->visible) DrawControl(*c);
    }

    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.used) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        }
    }
}

}  // namespace vaskar
