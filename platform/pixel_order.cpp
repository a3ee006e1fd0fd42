/*
 * Swaps red and blue four pixels at a time where SSE2 is there, then one at a time for the rest,
 * gathering on the way whether each alpha was 255.
 */
#include "platform/pixel_order.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vaskar {

bool CopyToBgra(const std::uint8_t* rgba, std::size_t pixels, std::uint8_t* bgra) {
    // Read as little-endian words, a pixel is 0xAABBGGRR: red and blue are
    // the two bytes under 0x00FF00FF, swapped by shifting each 16 bits.
    constexpr std::uint32_t kRedBlue = 0x00FF00FFu, kAlpha = 0xFF000000u;
    std::size_t i = 0;
    bool opaque = true;
#if defined(__SSE2__)
    const __m128i redBlue = _mm_set1_epi32(static_cast<int>(kRedBlue));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    // Starts with all alpha bits set; one pixel that is not opaque clears some of them for good.
    __m128i allAlpha = alpha;
    for (; i + 4 <= pixels; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4));
        const __m128i ends = _mm_and_si128(four, redBlue);
        const __m128i swapped = _mm_or_si128(_mm_slli_epi32(ends, 16), _mm_srli_epi32(ends, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgra + i * 4),
                         _mm_or_si128(_mm_andnot_si128(redBlue, four), swapped));
        allAlpha = _mm_and_si128(allAlpha, four);
    }
    // All 16 byte flags are set only if the four lanes kept full alpha. With fewer than four
    // pixels the starting value passes, and the loop below decides.
    opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(allAlpha, alpha), alpha)) == 0xFFFF;
#endif
    for (; i < pixels; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, rgba + i * 4, 4);
        opaque = opaque && (pixel & kAlpha) == kAlpha;
        const std::uint32_t ends = pixel & kRedBlue;
        // For 0x80112233, ends is 0x00110033, its shifted halves join to 0x00330011, and with the
        // kept 0x80002200 the result is 0x80332211.
        pixel = (pixel & ~kRedBlue) | (ends << 16) | (ends >> 16);
        std::memcpy(bgra + i * 4, &pixel, 4);
    }
    return opaque;
}

}  // namespace vaskar
