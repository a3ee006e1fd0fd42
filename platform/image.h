// A decoded picture: straight RGBA pixels, row by row from the top.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vaskar {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t id = 0;            // unique per decoded picture; backends cache by it

    // Makes an image of the given size with a fresh id (pixels zeroed).
    static std::shared_ptr<Image> Make(int width, int height);
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace vaskar
