#include "platform/image.h"

#include <atomic>

namespace vaskar {

std::shared_ptr<Image> Image::Make(int width, int height) {
    static std::atomic<std::uint64_t> nextId{1};
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    image->id = nextId++;
    return image;
}

}  // namespace vaskar
