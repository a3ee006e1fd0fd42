// Procedural surface detail shared by several kinds of picture.
#pragma once

#include <cstdint>
#include <optional>

#include <cairo.h>

#include "catalogue.h"
#include "colour.h"
#include "random.h"

namespace vaskar::picgen {

// Smooth value noise in [-1, 1] with features about `cell` pixels across.
double value_noise(std::uint64_t seed, double x, double y, double cell);

// Modulates the brightness of every pixel of an image surface by a few
// octaves of noise plus a fine grain, `strength` being the largest change
// (e.g. 0.08 for +/-8 %), and dithers it by up to one level.
void add_grain(cairo_surface_t* surface, std::uint64_t seed, double strength, double cell);

// Darkens the corners.
void draw_vignette(cairo_t* cr, int width, int height, double strength);

// Scatters small stars, leaving `keep_clear` empty.
void draw_stars(cairo_t* cr, tools::Random& random, int width, int height, double density,
                const std::optional<tools::PixelBox>& keep_clear);

// Fills a rounded rectangle path.
void rounded_rectangle(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace vaskar::picgen
