#include "platform/window_scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vaskar {

namespace {

// Floors, also below zero, so that the pixel left of the picture is outside.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::optional<PixelPoint> WindowScale::ToClient(PixelPoint window) const {
    if (scale < 1) return std::nullopt;
    // With offset 10 and scale 2, window x 9 gives -1 and is rejected below; plain division would
    // round it to 0, a client pixel.
    const PixelPoint p{FloorDiv(window.x - offset.x, scale), FloorDiv(window.y - offset.y, scale)};
    if (p.x < 0 || p.y < 0 || p.x >= client.width || p.y >= client.height) return std::nullopt;
    return p;
}

WindowScale Windowed(PixelSize client, int scale) { return WindowScale{std::max(scale, 1), {0, 0}, client}; }

WindowScale Letterboxed(PixelSize client, PixelSize output) {
    int scale = 1;
    if (client.width > 0 && client.height > 0) {
        scale = std::clamp(std::min(output.width / client.width, output.height / client.height), 1, kMaxWindowScale);
    }
    // A 640x480 client on 1920x1080 gets min(3, 2) = 2 and margins of 320 and 60. When the output
    // is smaller than the client, scale stays 1 and the offset turns negative, so the edges are
    // cut off evenly.
    const PixelPoint offset{(output.width - client.width * scale) / 2, (output.height - client.height * scale) / 2};
    return WindowScale{scale, offset, client};
}

int FittingScale(PixelSize client, PixelSize screen) {
    if (client.width <= 0 || client.height <= 0) return 1;
    // Nine tenths of the screen, in whole pixels.
    const int roomX = screen.width - screen.width / 10;
    // A height of 1080 leaves 972, room for 480 twice.
    const int roomY = screen.height - screen.height / 10;
    return std::clamp(std::min(roomX / client.width, roomY / client.height), 1, kMaxWindowScale);
}

std::optional<int> ScaleFromText(const char* text) {
    if (!text) return std::nullopt;
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // An empty string or an overflowing number sets error; trailing characters, as in "2x", leave
    // stop short of end.
    if (error != std::errc() || stop != end || value < 1 || value > kMaxWindowScale) return std::nullopt;
    return value;
}

PixelPoint ScaledPlace(PixelPoint place, int scale, PixelSize size, PixelSize screen) {
    const int centreX = screen.width / 2, centreY = screen.height / 2;
    // The outer max wins when extent exceeds room, giving 0. At scale 2 on a 1920 screen, place
    // 800 becomes 640, then 520 if the window is 1400 wide.
    const auto inside = [](int at, int extent, int room) { return std::max(0, std::min(at, room - extent)); };
    return PixelPoint{inside(centreX + (place.x - centreX) * scale, size.width, screen.width),
                      inside(centreY + (place.y - centreY) * scale, size.height, screen.height)};
}

namespace {

// One row's pixels, each copied `scale` times side by side; the common
// scales are fixed at compile time, so that the copies unroll.
template <int kScale>
void WidenRow(const std::uint8_t* source, int width, int scale, std::uint8_t* out) {
    const int copies = kScale > 0 ? kScale : scale;
    for (int x = 0; x < width; ++x, source += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source, 4);
        for (int copy = 0; copy < copies; ++copy, out += 4) std::memcpy(out, &pixel, 4);
    }
}

}  // namespace

void MagnifyPixels(const std::uint8_t* from, int fromPitch, int width, int height, int scale, std::uint8_t* to,
                   int toPitch) {
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale) * 4;
    if (scale == 1) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch,
                        from + static_cast<std::ptrdiff_t>(y) * fromPitch, rowBytes);
        }
        return;
    }
#if defined(__SSE2__)
    if (scale == 2) {
        // Four pixels at a time, each 32-bit lane interleaved with itself,
        // and both copies of the row from the same registers: one pass, no
        // second read of the widened row (a third of the time it took).
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* source = from + static_cast<std::ptrdiff_t>(y) * fromPitch;
            std::uint8_t* first = to + static_cast<std::ptrdiff_t>(y) * 2 * toPitch;
            std::uint8_t* second = first + toPitch;
            int x = 0;
            for (; x + 4 <= width; x += 4, source += 16, first += 32, second += 32) {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
                const __m128i low = _mm_unpacklo_epi32(four, four), high = _mm_unpackhi_epi32(four, four);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(first), low);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 16), high);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(second), low);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(second + 16), high);
            }
            for (; x < width; ++x, source += 4, first += 8, second += 8) {
                std::memcpy(first, source, 4);
                std::memcpy(first + 4, source, 4);
                std::memcpy(second, first, 8);
            }
        }
        return;
    }
#endif
    const auto widen = scale == 2 ? &WidenRow<2> : scale == 3 ? &WidenRow<3> : &WidenRow<0>;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* first = to + static_cast<std::ptrdiff_t>(y) * scale * toPitch;
        widen(from + static_cast<std::ptrdiff_t>(y) * fromPitch, width, scale, first);
        for (int copy = 1; copy < scale; ++copy) {
            std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * toPitch, first, rowBytes);
        }
    }
}

namespace {

#if defined(__SSE2__)
// Whether four pixels at `now` are the four at `shown` (kScale 1) or the
// even ones of the eight there (kScale 2, each pixel shown twice).
template <int kScale>
bool SameFour(const std::uint8_t* now, const std::uint8_t* shown) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now));
    __m128i was;
    if constexpr (kScale == 1) {
        was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown));
    } else {
        const __m128 lo = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shown)));
        const __m128 hi = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + 16)));
        was = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi32(four, was)) == 0xFFFF;
}
#endif

bool SamePixel(const std::uint8_t* now, const std::uint8_t* shown, int x, int step) {
    return std::memcmp(now + x * 4, shown + static_cast<std::ptrdiff_t>(x) * step * 4, 4) == 0;
}

// The first pixel of a row that differs from its magnified copy, or `width`.
template <int kScale>
int FirstChanged(const std::uint8_t* now, const std::uint8_t* shown, int width, int scale) {
    const int step = kScale > 0 ? kScale : scale;
    int x = 0;
#if defined(__SSE2__)
    if constexpr (kScale == 1 || kScale == 2) {
        while (x + 4 <= width && SameFour<kScale>(now + x * 4, shown + x * kScale * 4)) x += 4;
    }
#endif
    while (x < width && SamePixel(now, shown, x, step)) ++x;
    return x;
}

// The last pixel of a row, down to `downTo`, that differs from its
// magnified copy, or downTo - 1.
template <int kScale>
int LastChanged(const std::uint8_t* now, const std::uint8_t* shown, int width, int scale, int downTo) {
    const int step = kScale > 0 ? kScale : scale;
    int x = width;  // the pixels from x on are as shown
#if defined(__SSE2__)
    if constexpr (kScale == 1 || kScale == 2) {
        while (x - 4 >= downTo && SameFour<kScale>(now + (x - 4) * 4, shown + (x - 4) * kScale * 4)) x -= 4;
    }
#endif
    while (x > downTo && SamePixel(now, shown, x - 1, step)) --x;
    return x - 1;
}

}  // namespace

std::optional<PixelArea> ChangedArea(const std::uint8_t* now, int nowPitch, int width, int height, int scale,
                                     const std::uint8_t* shown, int shownPitch) {
    const auto first = scale == 1 ? &FirstChanged<1> : scale == 2 ? &FirstChanged<2> : &FirstChanged<0>;
    const auto last = scale == 1 ? &LastChanged<1> : scale == 2 ? &LastChanged<2> : &LastChanged<0>;
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = now + static_cast<std::ptrdiff_t>(y) * nowPitch;
        const std::uint8_t* shownRow = shown + static_cast<std::ptrdiff_t>(y) * scale * shownPitch;
        if (scale == 1 && std::memcmp(row, shownRow, static_cast<std::size_t>(width) * 4) == 0) continue;
        const int changed = first(row, shownRow, width, scale);
        if (changed == width) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, changed);
        // Only the pixels right of those known to change need looking at.
        right = std::max(right, last(row, shownRow, width, scale, std::max(changed, right + 1)));
    }
    if (top < 0) return std::nullopt;
    return PixelArea{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace vaskar
