#include "media/picture_decoder.h"

#include <stb_image.h>
#include <turbojpeg.h>

#include <climits>
#include <cstring>
#include <memory>

namespace vaskar {

namespace {
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
struct TurboFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// JPEG through libjpeg-turbo, straight into the image's pixels: a quarter
// faster than stb_image on the scenes (bench/present_benchmark), and no
// second copy.
ImagePtr DecodeJpeg(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<void, TurboFree> handle(tjInitDecompress());
    if (!handle) return nullptr;
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colours = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colours) != 0) return nullptr;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    auto image = Image::Make(width, height);
    if (tjDecompress2(handle.get(), data, size, image->rgba.data(), width, width * 4, height, TJPF_RGBA, 0) != 0) {
        return nullptr;
    }
    return image;
}
}  // namespace

ImagePtr DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    if (IsJpeg(bytes)) {
        if (ImagePtr image = DecodeJpeg(bytes)) return image;
    }
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
        bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, STBI_rgb_alpha));
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto image = Image::Make(width, height);
    std::memcpy(image->rgba.data(), pixels.get(), image->rgba.size());
    return image;
}

}  // namespace vaskar
