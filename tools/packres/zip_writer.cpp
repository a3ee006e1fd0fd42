/*
 * Writes the entries to a temporary file through libzip and commits it once the archive has closed
 * without error. Adding an entry only registers its buffer; the reading, compressing and writing
 * happen in zip_close, so the entries must stay unchanged until then.
 */
#include "tools/packres/zip_writer.h"

#include <memory>
#include <stdexcept>

#include <zip.h>

#include "tools/common/atomic_file.h"

namespace vaskar::packres {

namespace {

// 2001-01-01 00:00:00 in MS-DOS form, the same on every entry. Given as DOS
// fields rather than a time_t so the local time zone plays no part.
constexpr zip_uint16_t kFixedDosDate = ((2001 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kFixedDosTime = 0;

// Drops an archive without writing it, which is what an exception before or during the close
// needs.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

std::runtime_error zip_failure(const std::string& what, zip_t* archive) {
    return std::runtime_error(what + ": " + zip_strerror(archive));
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<ArchiveEntry>& entries) {
    if (entries.empty()) {
        throw std::runtime_error(path.string() + ": nothing to put in the archive");
    }
    tools::PendingFile pending(path);
    int error = 0;
    // Declared after pending, so on an exception the archive is discarded before the pending file
    // is destroyed.
    ZipHandle archive(zip_open(pending.TempPath().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        const std::string message = zip_error_strerror(&details);
        zip_error_fini(&details);
        throw std::runtime_error(pending.TempPath().string() + ": " + message);
    }
    for (const auto& entry : entries) {
        // The buffers are read at zip_close, while `entries` is still alive.
        zip_source_t* source = zip_source_buffer(archive.get(), entry.data.data(), entry.data.size(), 0);
        if (!source) {
            throw zip_failure(entry.name, archive.get());
        }
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it still
            // has to be freed here.
            zip_source_free(source);
            throw zip_failure(entry.name, archive.get());
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive.get(), at, entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     entry.deflate ? 9 : 0) != 0 ||
            zip_file_set_dostime(archive.get(), at, kFixedDosTime, kFixedDosDate, 0) != 0) {
            throw zip_failure(entry.name, archive.get());
        }
    }
    if (zip_close(archive.get()) != 0) {
        throw zip_failure(pending.TempPath().string(), archive.get());
    }
    // Without the release, ZipHandle would discard an archive that no longer exists.
    archive.release();  // zip_close freed it
    pending.Commit();
}

}  // namespace vaskar::packres
