// Draws one toolkit window with its SDL renderer: background, background
// picture, then the visible controls back to front. Keeps a texture per
// picture until the picture is no longer shown. Pictures are held in the
// window's own pixel format, and opaque ones are copied without blending,
// so that drawing a scene is a plain copy.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vaskar {

class Window;
class Control;
struct Image;

class WindowPainter {
public:
    // `format` is the SDL pixel format the window draws in (opaque pictures
    // are held in it; pictures with transparency in ARGB8888).
    WindowPainter(SDL_Renderer* renderer, std::uint32_t format);
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    void Paint(const Window& window);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool used = false;
    };
    // Each picture's texture, made at its first use and kept while it is drawn.
    const Cached* CachedFor(const Image& image);
    SDL_Texture* TextureFor(const Image& image);
    SDL_Texture* SoftwareTextureFor(const Image& image, bool& opaque);
    void DrawControl(const Control& control);
    void DrawText(const Control& control);
    TTF_Font* Font(bool bold, double points);

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    bool software_ = false;  // SDL's software renderer, whose textures are plain memory
    std::map<std::uint64_t, Cached> textures_;
    std::map<std::string, TTF_Font*> fonts_;
};

// The file of a font that fontconfig finds for the pattern ("sans-serif:bold"),
// or an empty text.
std::string FindFontFile(const std::string& pattern);

}  // namespace vaskar
