#include "platform/pixel_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace vaskar {
namespace {

// Lengths around the four pixels copied at a time, each with its one
// transparent pixel (if any) at every place in turn.
TEST(CopyToBgra, SwapsRedAndBlueAndFindsAnyTransparentPixel) {
    for (std::size_t pixels = 0; pixels <= 9; ++pixels) {
        for (std::size_t clear = 0; clear <= pixels; ++clear) {  // == pixels: none is transparent
            std::vector<std::uint8_t> rgba(pixels * 4);
            for (std::size_t p = 0; p < pixels; ++p) {
                const auto base = static_cast<std::uint8_t>(p * 8);
                rgba[p * 4 + 0] = base + 1;  // red
                rgba[p * 4 + 1] = base + 2;  // green
                rgba[p * 4 + 2] = base + 3;  // blue
                rgba[p * 4 + 3] = p == clear ? 0x7F : 0xFF;
            }
            std::vector<std::uint8_t> bgra(pixels * 4 + 4, 0xEE);
            const bool opaque = CopyToBgra(rgba.data(), pixels, bgra.data());
            EXPECT_EQ(opaque, clear == pixels) << pixels << " pixels, transparent at " << clear;
            for (std::size_t p = 0; p < pixels; ++p) {
                EXPECT_EQ(bgra[p * 4 + 0], rgba[p * 4 + 2]) << pixels << " pixels, blue of " << p;
                EXPECT_EQ(bgra[p * 4 + 1], rgba[p * 4 + 1]) << pixels << " pixels, green of " << p;
                EXPECT_EQ(bgra[p * 4 + 2], rgba[p * 4 + 0]) << pixels << " pixels, red of " << p;
                EXPECT_EQ(bgra[p * 4 + 3], rgba[p * 4 + 3]) << pixels << " pixels, alpha of " << p;
            }
            for (std::size_t b = pixels * 4; b < bgra.size(); ++b) EXPECT_EQ(bgra[b], 0xEE) << "past the end";
        }
    }
}

}  // namespace
}  // namespace vaskar
