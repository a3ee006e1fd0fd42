#include "media/picture_decoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace vaskar {

namespace {
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
}  // namespace

ImagePtr DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
        bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, STBI_rgb_alpha));
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto image = Image::Make(width, height);
    std::memcpy(image->rgba.data(), pixels.get(), image->rgba.size());
    return image;
}

}  // namespace vaskar
