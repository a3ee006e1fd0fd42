/*
 * Replaces a file in one step, so that a failed write leaves the target as it was. The bytes go to
 * a temporary file beside the target, which is closed and then renamed over it by Commit. If an
 * exception comes first, the destructor of PendingFile removes the temporary file.
 */
#include "tools/common/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace vaskar::tools {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::runtime_error io_error(const std::filesystem::path& path, const char* what, int err) {
    return std::runtime_error(path.string() + ": " + what + ": " + std::strerror(err));
}

}  // namespace

// Sharing the target's directory keeps the rename within one file system. temp_ is built from
// target_, which must therefore be initialised first.
PendingFile::PendingFile(std::filesystem::path target)
    : target_(std::move(target)), temp_(target_.string() + ".tmp-" + std::to_string(::getpid())) {}

PendingFile::~PendingFile() {
    if (!committed_) {
        // The overload with an error code keeps the destructor from throwing during unwinding.
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
    }
}

void PendingFile::Commit() {
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        throw std::runtime_error(target_.string() + ": cannot move into place: " + ec.message());
    }
    committed_ = true;
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const unsigned char> bytes) {
    PendingFile pending(target);
    {
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(pending.TempPath().c_str(), "wb"));
        if (!out) {
            throw io_error(pending.TempPath(), "cannot create", errno);
        }
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
            throw io_error(pending.TempPath(), "write failed", errno);
        }
        // Closing flushes buffered bytes and can reveal a late write error, so it is done by hand.
        // Releasing first prevents a second close.
        std::FILE* raw = out.release();
        if (std::fclose(raw) != 0) {
            throw io_error(pending.TempPath(), "write failed", errno);
        }
    }
    pending.Commit();
}

}  // namespace vaskar::tools
