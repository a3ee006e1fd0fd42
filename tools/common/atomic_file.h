// Writing build outputs so that an interrupted run never leaves a
// half-written file behind: everything goes to a temporary name in the
// target directory first and is renamed into place once complete.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

namespace vaskar::tools {

// A temporary path next to `target`. Removed on destruction unless
// commit() has moved it onto the target.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& TempPath() const { return temp_; }
    const std::filesystem::path& target() const { return target_; }

    // Renames the temporary file onto the target; throws on failure.
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool committed_ = false;
};

// Writes `bytes` to `target` atomically; throws std::runtime_error with the
// path and the system's reason on failure.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const unsigned char> bytes);

}  // namespace vaskar::tools
