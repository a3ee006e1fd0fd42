/*
 * Adds procedural detail to cairo pictures in two ways. AddGrain rewrites an image surface's
 * pixels directly, with noise from Lattice, a hash of seed and grid point that ValueNoise blends
 * between points. The other functions draw through a cairo context. The noise keeps no state, so
 * equal seeds give equal grain, while DrawStars advances the generator it is given.
 */
#include "tools/picgen/texture.h"

#include "media/cairo_handles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vaskar::picgen {

namespace {

double Lattice(std::uint64_t seed, std::int64_t x, std::int64_t y) {
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9e3779b97f4a7c15ULL) ^
                      (static_cast<std::uint64_t>(y) * 0xc2b2ae3d27d4eb4fULL);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    // The top 53 bits fit a double exactly; scaling by 2^-52 gives [0, 2) and the subtraction
    // shifts that to [-1, 1). A hash of 0 gives -1.
    return static_cast<double>(h >> 11) * 0x1.0p-52 - 1.0;
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease; 0.25 becomes
// 0.15625.
double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double ValueNoise(std::uint64_t seed, double x, double y, double cell) {
    const double fx = x / cell;
    const double fy = y / cell;
    // Rounding down, not towards zero, keeps the fraction in [0, 1) for negative positions: x = -5
    // with cell 10 is -0.5, which gives grid column -1 and fraction 0.5.
    const double ix = std::floor(fx);
    const double iy = std::floor(fy);
    const double tx = Smooth(fx - ix);
    const double ty = Smooth(fy - iy);
    const auto x0 = static_cast<std::int64_t>(ix);
    const auto y0 = static_cast<std::int64_t>(iy);
    const double top = Lattice(seed, x0, y0) + (Lattice(seed, x0 + 1, y0) - Lattice(seed, x0, y0)) * tx;
    const double bottom = Lattice(seed, x0, y0 + 1) + (Lattice(seed, x0 + 1, y0 + 1) - Lattice(seed, x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

void AddGrain(cairo_surface_t* surface, std::uint64_t seed, double strength, double cell) {
    // Pending drawing has to reach the pixels before they are edited by hand, and cairo has to be
    // told afterwards, hence mark_dirty at the end.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // The weights add up to 1, so n stays within [-1, 1] and the factor within `strength`
            // of 1. Each layer has its own seed so that they don't repeat one another.
            const double n = (ValueNoise(seed, x, y, cell) * 0.55 + ValueNoise(seed + 1, x, y, cell / 2.7) * 0.3 +
                              Lattice(seed + 2, x, y) * 0.15);
            const double factor = 1.0 + strength * n;
            // Up to a level of dither, which also hides banding in gradients.
            const double dither = Lattice(seed + 3, x, y) * 0.8;
            const std::uint32_t pixel = row[x];
            // RGB24 leaves the top byte undefined. In formats with alpha the colours are
            // premultiplied, so no channel may exceed alpha, which is why the clamp below uses it.
            const std::uint32_t alpha = opaque ? 255 : pixel >> 24;
            auto channel = [&](int shift) {
                const double v = static_cast<double>((pixel >> shift) & 0xFF) * factor + dither;
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, static_cast<long>(alpha)));
            };
            row[x] = (pixel & 0xFF000000u) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void DrawVignette(cairo_t* cr, int width, int height, double strength) {
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double r = std::hypot(cx, cy);
    // r reaches from the centre to a corner: for 640x480 it is 400, so the fade begins 180 pixels
    // out.
    const auto shade = RadialGradient(cx, cy, r * 0.45, r);
    cairo_pattern_add_color_stop_rgba(shade.get(), 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade.get(), 1, 0, 0, 0, strength);
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
}

void DrawStars(cairo_t* cr, tools::Random& random, int width, int height, double density,
               const std::optional<tools::PixelBox>& keepClear) {
    const int count = static_cast<int>(width * height * density);
    for (int i = 0; i < count; ++i) {
        // All four values are drawn before the test for `keepClear`, so a star that is skipped
        // doesn't change the ones after it.
        const double x = random.between(0, width);
        const double y = random.between(0, height);
        const double size = random.unit();
        const double brightness = random.between(0.35, 1.0);
        constexpr double margin = 14;
        if (keepClear && x > keepClear->x0 - margin && x < keepClear->x1 + margin && y > keepClear->y0 - margin &&
            y < keepClear->y1 + margin) {
            continue;
        }
        // Squaring favours small stars: size 0.5 gives a radius of 0.625, and the limit at size 1
        // is 1.45. Glint arms thus stay under 5.8 pixels, well within the margin.
        const double radius = 0.35 + size * size * 1.1;
        cairo_set_source_rgba(cr, 0.92, 0.94, 1.0, brightness);
        cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        if (size > 0.93) {
            // A faint glint on the brightest.
            cairo_set_line_width(cr, 0.6);
            cairo_set_source_rgba(cr, 0.92, 0.94, 1.0, 0.35);
            cairo_move_to(cr, x - radius * 4, y);
            cairo_line_to(cr, x + radius * 4, y);
            cairo_move_to(cr, x, y - radius * 4);
            cairo_line_to(cr, x, y + radius * 4);
            cairo_stroke(cr);
        }
    }
}

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Limiting the radius to half the shorter side keeps the corners from overlapping: 100x20 with
    // radius 15 uses 10. Only the path is added; filling or stroking it is left to the caller.
    const double r = std::min({radius, width / 2, height / 2});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + height - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

}  // namespace vaskar::picgen
