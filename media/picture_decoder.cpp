#include "media/picture_decoder.h"

#include <stb_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#include <turbojpeg.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace vaskar {

namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The three formats the game's pictures come in. The decoder knows more,
// some of them without a mark of their own, which would take damaged bytes
// for a picture of noise.
bool KnownFormat(std::span<const std::uint8_t> bytes) {
    return StartsWith(bytes, {0xFF, 0xD8, 0xFF}) || StartsWith(bytes, {'B', 'M'}) ||
           StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}

#ifdef __EMSCRIPTEN__
// Whether every Huffman table of a JPEG holds at most the 256 codes a table
// has room for. The decoder (stb_image 2.27, as Debian ships it) builds a
// table before it counts its codes, and writes past it for one that claims
// more. The markers are walked as the decoder walks them, a byte past the
// end reading as 0.
bool HuffmanTablesFit(std::span<const std::uint8_t> bytes) {
    auto byte = [&](std::size_t at) -> unsigned { return at < bytes.size() ? bytes[at] : 0; };
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF || bytes[at + 1] == 0x00 || bytes[at + 1] == 0xFF ||
            (bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)) {
            ++at;  // entropy-coded data, a stuffed or fill byte, a restart marker
            continue;
        }
        const unsigned marker = bytes[at + 1];
        if (marker == 0xD9) return true;  // end of image
        const long length = static_cast<long>(byte(at + 2) << 8 | byte(at + 3));
        if (marker == 0xC4) {
            std::size_t table = at + 4;
            for (long left = length - 2; left > 0;) {
                unsigned codes = 0;
                for (std::size_t i = 1; i <= 16; ++i) codes += byte(table + i);
                if (codes > 256) return false;
                table += 17 + codes;
                left -= 17 + static_cast<long>(codes);
            }
        }
        at += 2 + static_cast<std::size_t>(length);
    }
    return true;
}
#endif

// Whether every chunk of a PNG, up to its end chunk, lies within the bytes.
// The decoder grows its buffer for a data chunk to the length the chunk
// claims before it reads a byte, so a damaged length of a gigabyte costs a
// gigabyte (found by the fuzzer).
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
    auto word = [&](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               std::uint32_t{bytes[at + 3]};
    };
    constexpr std::size_t kFrame = 12;  // length, type and check of a chunk
    std::size_t at = 8;                 // after the signature
    while (at + 8 <= bytes.size()) {
        const std::size_t length = word(at);
        if (length > bytes.size() - at || bytes.size() - at - length < kFrame) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += kFrame + length;
    }
    return true;  // what the decoder reads past the end reads as nothing
}

#ifndef __EMSCRIPTEN__
struct TurboFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// JPEG through libjpeg-turbo, straight into the image's pixels: a quarter
// faster than stb_image on the scenes (bench/present_benchmark), and no
// second copy.
ImagePtr DecodeJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
    std::unique_ptr<void, TurboFree> handle(tjInitDecompress());
    if (!handle) return nullptr;
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colours = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colours) != 0) return nullptr;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return nullptr;
    auto image = Image::MakeUnset(width, height);  // the decoder writes every pixel, alpha too
    if (tjDecompress2(handle.get(), data, size, image->rgba.data(), width, width * 4, height, TJPF_RGBA, 0) != 0) {
        return nullptr;
    }
    image->opaque = true;  // a JPEG has no alpha
    return image;
}

// PNG through libpng, straight into the image's pixels: three to four times
// faster than stb_image on the window pictures, most of the launcher's start.
ImagePtr DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;  // freed on failure
    if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(maxSide) ||
        png.height > static_cast<png_uint_32>(maxSide)) {
        png_image_free(&png);
        return nullptr;
    }
    png.format = PNG_FORMAT_RGBA;
    auto image = Image::Make(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr)) return nullptr;  // freed on failure
    return image;
}
#endif
}  // namespace

ImagePtr DecodePicture(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) || !KnownFormat(bytes)) return nullptr;
    const bool jpeg = StartsWith(bytes, {0xFF, 0xD8});
#ifndef __EMSCRIPTEN__
    // What libjpeg-turbo refuses is damaged, and goes nowhere near stb_image:
    // its JPEG decoder reads a quantisation table a file never gave as
    // whatever the memory held (found by the fuzzer).
    if (jpeg) return DecodeJpeg(bytes, maxSide);
    if (StartsWith(bytes, {0x89, 'P'})) return PngChunksFit(bytes) ? DecodePng(bytes, maxSide) : nullptr;
#else
    if (jpeg && !HuffmanTablesFit(bytes)) return nullptr;
#endif
    if (StartsWith(bytes, {0x89, 'P'}) && !PngChunksFit(bytes)) return nullptr;
    int width = 0, height = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    // A BMP stored top row first has its height given negative, and the
    // decoder tells it so (found by the fuzzer).
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) || width <= 0 || width > maxSide ||
        height == 0 || height > maxSide || height < -maxSide) {
        return nullptr;
    }
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, STBI_rgb_alpha));
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto image = Image::MakeUnset(width, height);
    std::memcpy(image->rgba.data(), pixels.get(), image->rgba.size());
    image->opaque = jpeg;  // a JPEG has no alpha
    return image;
}

}  // namespace vaskar
