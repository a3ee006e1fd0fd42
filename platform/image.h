// A decoded picture: straight RGBA pixels, row by row from the top.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vaskar {

// An allocator whose containers leave new elements of plain types unset when
// they grow, so that a decoder about to write every byte does not clear them
// first.
template <typename T>
struct UnsetOnGrowth : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetOnGrowth<U>;
    };
    UnsetOnGrowth() = default;
    template <typename U>
    UnsetOnGrowth(const UnsetOnGrowth<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t, UnsetOnGrowth<std::uint8_t>> rgba;  // width * height * 4 bytes
    std::uint64_t id = 0;                                         // unique per decoded picture; backends cache by it
    bool opaque = false;  // known to have every alpha 255 (a JPEG): drawn as a plain copy

    // Makes an image of the given size with a fresh id (pixels zeroed).
    static std::shared_ptr<Image> Make(int width, int height);
    // The same with its pixels unset, for a decoder that writes every byte.
    static std::shared_ptr<Image> MakeUnset(int width, int height);
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace vaskar
