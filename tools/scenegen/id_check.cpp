/*
 * Loads rendered pictures and checks them against the art and hotspot tables. In an ID render each
 * pixel's colour stands for a number: 0 for no listed thing, k for the k-th entry of IdThings.
 * ComparePair uses such renders to tell expected changes between two views from stray ones, and
 * CheckHotspots uses one to test whether labelled things lie where the tables put their hotspots.
 */
#include "tools/scenegen/id_check.h"

#include "media/cairo_handles.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "tools/scenegen/pov_source.h"

namespace vaskar::scenegen {

namespace fs = std::filesystem;

IdImage IdImage::Load(const fs::path& png) {
    const vaskar::SurfaceHandle surface(cairo_image_surface_create_from_png(png.c_str()));
    // Cairo reports a failed load through the surface's status and not by a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(png.string() + ": not a readable PNG");
    }
    cairo_surface_flush(surface.get());
    IdImage image;
    image.width = cairo_image_surface_get_width(surface.get());
    image.height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by the stride, which is in bytes and may exceed four times the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = row[x];
            // Each pixel is one 32-bit word with red in bits 16 to 23, then green and blue; the
            // casts keep the low byte, and alpha is dropped.
            image.pixels.push_back(
                {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
        }
    }
    return image;
}

// Marks the surroundings of every moved thing, then counts clearly changed pixels inside and
// outside the marks. Both results are shares of the whole picture: 10 changes inside and 2 outside
// among 200 pixels give 0.05 and 0.01.
PairDifference ComparePair(const IdImage& a, const IdImage& b, const IdImage& idA, const IdImage& idB) {
    const int w = a.width, h = a.height;
    for (const IdImage* image : {&b, &idA, &idB}) {
        if (image->width != w || image->height != h) {
            throw std::invalid_argument("pictures of one view differ in size");
        }
    }
    std::vector<char> moved(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Either render counts, as a thing that moves changes both the place it left and the
            // place it reached.
            if (IdOfPixel(idA.pixels[i]) == 0 && IdOfPixel(idB.pixels[i]) == 0) continue;
            // The margin forms a square around the pixel, cut off at the picture's edges. With a
            // margin of 2, a thing at the corner 0,0 marks columns and rows 0 to 2.
            for (int v = std::max(0, y - kMoveMargin); v <= std::min(h - 1, y + kMoveMargin); ++v) {
                for (int u = std::max(0, x - kMoveMargin); u <= std::min(w - 1, x + kMoveMargin); ++u) {
                    moved[static_cast<std::size_t>(v) * w + u] = 1;
                }
            }
        }
    }
    int whereMoved = 0, elsewhere = 0;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        bool clear = false;
        // One channel beyond the threshold is enough. The bytes are promoted to int, so the
        // difference can go negative before abs.
        for (int c = 0; c < 3; ++c) clear = clear || std::abs(a.pixels[i][c] - b.pixels[i][c]) > kClearDifference;
        if (clear) ++(moved[i] ? whereMoved : elsewhere);
    }
    const double all = static_cast<double>(moved.size());
    return {whereMoved / all, elsewhere / all};
}

// Gathers problems as text instead of stopping at the first. It checks both ways: labels that
// match no hotspot, then hotspots that have no label or whose thing is badly placed.
std::vector<std::string> CheckHotspots(const SceneRow& row, const std::vector<TableNode>& nodes, int width, int height,
                                       const IdImage* image) {
    std::vector<std::string> problems;
    const auto things = IdThings(row);
    if (image && (image->width != width || image->height != height)) {
        problems.push_back(row.picture + ": the ID render is not " + std::to_string(width) + "x" +
                           std::to_string(height));
        // Returns at once, because the loops below index the render with the table's width and
        // height.
        return problems;
    }
    // Pixels of each thing over the whole picture.
    std::vector<int> total(things.size() + 1, 0);
    if (image) {
        for (const Rgb& p : image->pixels) {
            const int k = IdOfPixel(p);
            if (k >= 1 && k <= static_cast<int>(things.size())) {
                ++total[k];
            }
        }
    }
    for (const auto& label : row.labels) {
        const bool leads = std::any_of(nodes.begin(), nodes.end(), [&](const TableNode& n) {
            return std::any_of(n.hotspots.begin(), n.hotspots.end(),
                               [&](const TableHotspot& h) { return h.target == label.index; });
        });
        const bool there = std::any_of(nodes.begin(), nodes.end(), [&](const TableNode& n) {
            // Labels use a hotspot's position in the node, so the bound is tested before the
            // access. One node where it has some area is enough.
            return label.index < static_cast<int>(n.hotspots.size()) &&
                   n.hotspots[label.index].Pixels(width, height).Area() > 0;
        });
        // A picture that no node shows, such as a sequence frame, has nothing to compare its
        // labels with.
        if (nodes.empty()) {
            continue;
        }
        if (label.byTarget && !leads) {
            problems.push_back(row.picture + ": no hotspot leads to " + std::to_string(label.index));
        } else if (!label.byTarget && !there) {
            problems.push_back(row.picture + ": hotspot " + std::to_string(label.index) +
                               " is labelled but no node has it");
        }
    }
    for (const TableNode& node : nodes) {
        const std::string where = row.picture + " (" + node.age + " node " + std::to_string(node.node) + ")";
        for (const TableHotspot& hotspot : node.hotspots) {
            const PixelRect rect = hotspot.Pixels(width, height);
            // A hotspot with no area on the picture needs no label.
            if (rect.Area() == 0) {
                continue;
            }
            const std::string spot = where + " hotspot " + std::to_string(hotspot.index);
            const HotspotLabel* label = row.Label(hotspot.index, hotspot.target);
            if (!label) {
                problems.push_back(spot + ": not labelled a way or an object");
                continue;
            }
            if (label->role != HotspotRole::Object) {
                continue;
            }
            if (!image) {
                problems.push_back(spot + ": no ID render");
                continue;
            }
            const int k = static_cast<int>(std::find(things.begin(), things.end(), label->thing) - things.begin()) + 1;
            int inside = 0;
            for (int y = rect.y0; y < rect.y1; ++y) {
                for (int x = rect.x0; x < rect.x1; ++x) {
                    inside += IdOfPixel(image->pixels[static_cast<std::size_t>(y) * width + x]) == k;
                }
            }
            std::ostringstream out;
            // Two significant digits, so 45.6 is printed as 46.
            out.precision(2);
            // This case comes first because the next one divides by the total. The other two
            // differ in what they measure: of a thing with 400 pixels, 300 inside a hotspot of
            // 1000 means 75 % of the thing is inside, yet it fills 30 % of the hotspot. At most
            // one of the three is reported.
            if (total[k] == 0) {
                out << spot << ": " << label->thing << " is not in the picture";
            } else if (inside < kInsideShare * total[k]) {
                out << spot << ": only " << 100.0 * inside / total[k] << " % of " << label->thing
                    << " lies in the hotspot (" << rect.x0 << "," << rect.y0 << " to " << rect.x1 << "," << rect.y1
                    << ")";
            } else if (inside < kCoverShare * rect.Area()) {
                out << spot << ": " << label->thing << " fills only " << 100.0 * inside / rect.Area()
                    << " % of the hotspot (" << rect.x0 << "," << rect.y0 << " to " << rect.x1 << "," << rect.y1 << ")";
            }
            if (!out.str().empty()) {
                problems.push_back(out.str());
            }
        }
    }
    return problems;
}

}  // namespace vaskar::scenegen
