// Procedural surface detail shared by several kinds of picture.
#pragma once

#include <cstdint>
#include <optional>

#include <cairo.h>

#include "tools/common/catalogue.h"
#include "tools/common/random.h"
#include "tools/picgen/colour.h"

namespace vaskar::picgen {

// Smooth value noise in [-1, 1] with features about `cell` pixels across.
double ValueNoise(std::uint64_t seed, double x, double y, double cell);

// Modulates the brightness of every pixel of an image surface by a few
// octaves of noise plus a fine grain, `strength` being the largest change
// (e.g. 0.08 for +/-8 %), and dithers it by up to one level.
void AddGrain(cairo_surface_t* surface, std::uint64_t seed, double strength, double cell);

// Darkens the corners.
void DrawVignette(cairo_t* cr, int width, int height, double strength);

// Scatters small stars, leaving `keepClear` empty.
void DrawStars(cairo_t* cr, tools::Random& random, int width, int height, double density,
               const std::optional<tools::PixelBox>& keepClear);

// Fills a rounded rectangle path.
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace vaskar::picgen
