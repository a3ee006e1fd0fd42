#include "platform/window_scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vaskar {

namespace {

// Floors, also below zero, so that the pixel left of the picture is outside.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::optional<PixelPoint> WindowScale::ToClient(PixelPoint window) const {
    if (scale < 1) return std::nullopt;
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
    const PixelPoint offset{(output.width - client.width * scale) / 2, (output.height - client.height * scale) / 2};
    return WindowScale{scale, offset, client};
}

int FittingScale(PixelSize client, PixelSize screen) {
    if (client.width <= 0 || client.height <= 0) return 1;
    // Nine tenths of the screen, in whole pixels.
    const int roomX = screen.width - screen.width / 10;
    const int roomY = screen.height - screen.height / 10;
    return std::clamp(std::min(roomX / client.width, roomY / client.height), 1, kMaxWindowScale);
}

std::optional<int> ScaleFromText(const char* text) {
    if (!text) return std::nullopt;
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value < 1 || value > kMaxWindowScale) return std::nullopt;
    return value;
}

PixelPoint ScaledPlace(PixelPoint place, int scale, PixelSize size, PixelSize screen) {
    const int centreX = screen.width / 2, centreY = screen.height / 2;
    const auto inside = [](int at, int extent, int room) { return std::max(0, std::min(at, room - extent)); };
    return PixelPoint{inside(centreX + (place.x - centreX) * scale, size.width, screen.width),
                      inside(centreY + (place.y - centreY) * scale, size.height, screen.height)};
}

}  // namespace vaskar
