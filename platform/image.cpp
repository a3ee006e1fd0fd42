/*
 * Makes pictures whose ids count up from 1 on one atomic counter, so that both makers, on whatever
 * thread, give different ids.
 */
#include "platform/image.h"

#include <algorithm>
#include <atomic>

namespace vaskar {

std::shared_ptr<Image> Image::MakeUnset(int width, int height) {
    static std::atomic<std::uint64_t> nextId{1};
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    // Widened before multiplying, so the product is not limited to int.
    image->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    image->id = nextId++;
    return image;
}

std::shared_ptr<Image> Image::Make(int width, int height) {
    auto image = MakeUnset(width, height);
    std::fill(image->rgba.begin(), image->rgba.end(), std::uint8_t{0});
    return image;
}

}  // namespace vaskar
