// Owning handles for cairo objects, shared by the contact sheet and the
// picture tools.
#pragma once

#include <memory>

#include <cairo.h>

namespace vaskar {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;

inline PatternHandle LinearGradient(double x0, double y0, double x1, double y1) {
    return PatternHandle(cairo_pattern_create_linear(x0, y0, x1, y1));
}

inline PatternHandle RadialGradient(double cx, double cy, double r0, double r1) {
    return PatternHandle(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}

// Saves the drawing state and restores it at the end of a scope.
class SavedState {
public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace vaskar
