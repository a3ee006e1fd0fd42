// Draws one toolkit window with its SDL renderer: background, background
// picture, then the visible controls back to front. Keeps a texture per
// picture until the picture is no longer shown. Pictures are held in the
// window's own pixel format, and opaque ones are copied without blending,
// so that drawing a scene is a plain copy.
//
// On a canvas of our own (SDL's software renderer), what was drawn stays
// between paints: only the part of the window whose controls changed is
// drawn again, and an opaque picture is copied straight onto the canvas,
// reordered on the way, with no texture between.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/drawn_frame.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vaskar {

class Window;
class Control;
struct Image;

class WindowPainter {
public:
    // `format` is the SDL pixel format the window draws in (opaque pictures
    // are held in it; pictures with transparency in ARGB8888). `canvas` is
    // the surface a software renderer draws on, if it is one.
    WindowPainter(SDL_Renderer* renderer, std::uint32_t format, SDL_Surface* canvas = nullptr);
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    // Draws the window, and says which part of it was drawn: all of it, or
    // on a canvas of our own what changed since the last paint; nothing
    // when nothing did.
    std::optional<PixelArea> Paint(const Window& window);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    // Each picture's texture, made at its first use and kept while it is drawn.
    const Cached* CachedFor(const Image& image);
    SDL_Texture* TextureFor(const Image& image);
    SDL_Texture* SoftwareTextureFor(const Image& image, bool& opaque);
    bool DrawnOpaque(const Image& image);
    void DrawArea(const Window& window, const PixelArea& area);
    void DrawPicture(const Image& image, int x, int y, const PixelArea& area);
    bool CopyOntoCanvas(const Image& image, int x, int y, const PixelArea& area);
    void DrawControl(const Control& control, const PixelArea& area);
    void DrawText(const Control& control);
    TTF_Font* Font(bool bold, double points);

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    bool software_ = false;            // SDL's software renderer, whose textures are plain memory
    SDL_Surface* canvas_;              // what that renderer draws on, or none
    std::optional<DrawnFrame> drawn_;  // what the canvas holds
    std::map<std::uint64_t, Cached> textures_;
    std::map<std::string, TTF_Font*> fonts_;
};

// The file of a font that fontconfig finds for the pattern ("sans-serif:bold"),
// or an empty text.
std::string FindFontFile(const std::string& pattern);

}  // namespace vaskar
