#include "media/contact_sheet.h"

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

#include "media/cairo_handles.h"
#include "media/picture_decoder.h"
#include "media/picture_encoding.h"
#include "platform/printable.h"

namespace vaskar {

namespace {

constexpr int kSheetWidth = 4800;  // six journal pages side by side
constexpr int kMargin = 16;        // round the sheet and between pictures
constexpr int kLabelBand = 22;     // under each picture, for its name
constexpr double kLabelSize = 13;

bool IsPicture(const ResourceStore::Id& id) { return id.type == "CUSTOM" || id.type == "FORM"; }

void UseLabelFont(cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kLabelSize);
}

double LabelWidth(cairo_t* cr, const std::string& name) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, name.c_str(), &extents);
    return extents.x_advance;
}

struct Decoded {
    std::string name;
    ImagePtr image;
};

// Decodes every picture of the store; on failure names the first one that
// would not decode.
std::vector<Decoded> DecodeAll(const ResourceStore& store, std::string& error) {
    std::vector<Decoded> pictures;
    for (const ResourceStore::Id& id : store.Entries()) {
        if (!IsPicture(id)) continue;
        const auto bytes = store.Find(id.type, id.name);
        ImagePtr image = bytes ? DecodePicture(*bytes) : nullptr;
        if (!image) {
            error = "the picture " + id.name + " cannot be decoded";
            return {};
        }
        pictures.push_back({id.name, std::move(image)});
    }
    if (pictures.empty()) error = "the resource store holds no pictures";
    return pictures;
}

// Rows from the left, each as tall as its tallest picture and its label.
SheetLayout LayOut(const std::vector<Decoded>& pictures) {
    const SurfaceHandle scratch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    const ContextHandle cr(cairo_create(scratch.get()));
    UseLabelFont(cr.get());
    SheetLayout layout;
    layout.width = kSheetWidth;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const Decoded& p : pictures) {
        const int cell = std::max(p.image->width, static_cast<int>(std::ceil(LabelWidth(cr.get(), p.name))));
        if (x > kMargin && x + cell > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        layout.cells.push_back({p.name, x, y, p.image->width, p.image->height});
        x += cell + kMargin;
        rowHeight = std::max(rowHeight, p.image->height + kLabelBand);
    }
    layout.height = y + rowHeight + kMargin;
    return layout;
}

// Straight RGBA onto the sheet at (x, y), blended over what is there.
void Paint(cairo_t* cr, const Image& image, int x, int y) {
    const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < image.height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        const std::uint8_t* in = &image.rgba[static_cast<std::size_t>(row) * image.width * 4];
        for (int col = 0; col < image.width; ++col, in += 4) {
            const std::uint32_t a = in[3];
            const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out[col] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    cairo_set_source_surface(cr, surface.get(), x, y);
    cairo_paint(cr);
}

// A temporary file beside the target, renamed onto it once complete and
// removed if it never is. Opened before the sheet is drawn, so that a place
// that cannot be written is reported at once.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target) : target_(target) {
        const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
        temp_ = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
        fd_ = ::mkstemp(temp_.data());
        if (fd_ < 0) {
            error_ = std::strerror(errno);
        } else {
            ::fchmod(fd_, 0644);
        }
    }
    ~PendingFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_ && error_.empty()) ::unlink(temp_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Why the file could not be opened, or empty.
    const std::string& error() const { return error_; }

    // Writes the bytes and renames the file onto the target; returns the
    // reason on failure.
    std::optional<std::string> Commit(std::span<const unsigned char> bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return std::string(std::strerror(n < 0 ? errno : EIO));
            done += static_cast<std::size_t>(n);
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) return std::string(std::strerror(errno));
        committed_ = true;
        return std::nullopt;
    }

private:
    std::filesystem::path target_;
    std::string temp_;
    std::string error_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace

SheetPlan PlanContactSheet(const ResourceStore& store) {
    SheetPlan plan;
    const auto pictures = DecodeAll(store, plan.error);
    if (plan.error.empty()) plan.layout = LayOut(pictures);
    return plan;
}

std::optional<std::string> WriteContactSheet(const ResourceStore& store, const std::filesystem::path& file) {
    // The sheet takes the place of a regular file or a new one, never of a
    // device, a FIFO, a directory or a link (renaming over one would replace it).
    const std::string shown = EscapeBytes(file.string());
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "will not write " + shown + ": it is not a regular file";
    }
    std::string error;
    const auto pictures = DecodeAll(store, error);
    if (!error.empty()) return error;
    PendingFile out(file);
    if (!out.error().empty()) return "cannot write " + shown + ": " + out.error();
    const SheetLayout layout = LayOut(pictures);
    const SurfaceHandle sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height));
    if (cairo_surface_status(sheet.get()) != CAIRO_STATUS_SUCCESS) {
        return "cannot make a sheet of " + std::to_string(layout.width) + "x" + std::to_string(layout.height);
    }
    {
        const ContextHandle cr(cairo_create(sheet.get()));
        cairo_set_source_rgb(cr.get(), 0.24, 0.24, 0.26);
        cairo_paint(cr.get());
        UseLabelFont(cr.get());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const SheetCell& cell = layout.cells[i];
            Paint(cr.get(), *pictures[i].image, cell.x, cell.y);
            cairo_set_source_rgb(cr.get(), 0.92, 0.92, 0.88);
            cairo_move_to(cr.get(), cell.x, cell.y + cell.height + kLabelSize + 2);
            cairo_show_text(cr.get(), cell.name.c_str());
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            return std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get()));
        }
    }
    Bytes png;
    try {
        png = EncodePng(sheet.get());
    } catch (const std::runtime_error& e) {
        return std::string("cannot encode the sheet: ") + e.what();
    }
    if (auto reason = out.Commit(png)) return "cannot write " + shown + ": " + *reason;
    return std::nullopt;
}

}  // namespace vaskar
