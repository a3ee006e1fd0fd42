/*
 * Turns a cairo image surface into the bytes of a JPEG, BMP or PNG file held in memory. JPEG and
 * BMP first go through RgbPixels, which unpacks the surface into tight RGB rows; PNG is left to
 * cairo's own writer. The JPEG and PNG encoders throw std::runtime_error when their library
 * reports a failure.
 */
#include "media/picture_encoding.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <turbojpeg.h>

namespace vaskar {

namespace {

struct TurboJpegRelease {
    void operator()(void* handle) const { tjDestroy(handle); }
};
struct TurboJpegBufferRelease {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// BMP fields are little-endian, so the low byte goes first: 2835, or 0x0B13, is stored as 13 0B.
void PutU16(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

}  // namespace

// Expects 32-bit pixels with red in bits 16 to 23, as in cairo's RGB24 and ARGB32. The top byte is
// dropped, so translucent ARGB32 pixels keep their premultiplied, darker colours.
Bytes RgbPixels(cairo_surface_t* surface) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bytes rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed width * 4, so each row is located from it before
        // the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<unsigned char>((row[x] >> 16) & 0xFF));
            rgb.push_back(static_cast<unsigned char>((row[x] >> 8) & 0xFF));
            rgb.push_back(static_cast<unsigned char>(row[x] & 0xFF));
        }
    }
    return rgb;
}

Bytes EncodeJpeg(cairo_surface_t* surface, int quality) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const Bytes rgb = RgbPixels(surface);
    std::unique_ptr<void, TurboJpegRelease> handle(tjInitCompress());
    if (!handle) {
        throw std::runtime_error("cannot start the JPEG encoder");
    }
    // A null buffer makes TurboJPEG allocate the output itself, which is why it has to be released
    // with tjFree.
    unsigned char* raw = nullptr;
    unsigned long size = 0;
    const int status = tjCompress2(handle.get(), rgb.data(), width, width * 3, height, TJPF_RGB, &raw, &size,
                                   TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
    // Ownership is taken before the status check, so the throw below also frees whatever was
    // allocated.
    std::unique_ptr<unsigned char, TurboJpegBufferRelease> buffer(raw);
    if (status != 0) {
        throw std::runtime_error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle.get()));
    }
    return Bytes(buffer.get(), buffer.get() + size);
}

Bytes EncodeBmp(cairo_surface_t* surface) {
    const auto width = static_cast<std::uint32_t>(cairo_image_surface_get_width(surface));
    const auto height = static_cast<std::uint32_t>(cairo_image_surface_get_height(surface));
    const Bytes rgb = RgbPixels(surface);
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15, and (15 + 3) & ~3 gives 16.
    const std::uint32_t rowSize = (width * 3 + 3) & ~3u;
    const std::uint32_t imageSize = rowSize * height;
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

    Bytes out;
    out.reserve(kHeaderSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, kHeaderSize + imageSize);
    PutU32(out, 0);  // reserved
    PutU32(out, kHeaderSize);
    PutU32(out, 40);  // BITMAPINFOHEADER
    PutU32(out, width);
    PutU32(out, height);  // positive: bottom row first
    PutU16(out, 1);       // planes
    PutU16(out, 24);      // bits per pixel
    PutU32(out, 0);       // BI_RGB, uncompressed
    PutU32(out, imageSize);
    PutU32(out, kPixelsPerMetre);
    PutU32(out, kPixelsPerMetre);
    PutU32(out, 0);  // palette colours
    PutU32(out, 0);  // important colours
    // The test comes before the decrement, so the unsigned counter runs from height - 1 down to 0
    // and a height of 0 skips the loop.
    for (std::uint32_t y = height; y-- > 0;) {
        const unsigned char* row = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (std::uint32_t x = 0; x < width; ++x) {
            // BMP stores each pixel as blue, green, red, the reverse of the RGB source.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3]);
        }
        out.resize(out.size() + (rowSize - width * 3), 0);
    }
    return out;
}

Bytes EncodePng(cairo_surface_t* surface) {
    Bytes out;
    // The lambda captures nothing so that it converts to the plain function pointer cairo takes;
    // the output vector arrives through closure instead.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* bytes = static_cast<Bytes*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &out);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + cairo_status_to_string(status));
    }
    return out;
}

}  // namespace vaskar
