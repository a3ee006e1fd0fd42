/*
 * Searches an ordered list of directories, rebuilt on each call, and returns the first regular
 * file that matches. File system errors never throw here; they only drop a directory or a
 * candidate.
 */
#include "media/data_files.h"

#include <system_error>

#ifndef VASKAR_DATA_DIR
#define VASKAR_DATA_DIR "/usr/local/share/vaskar-umbrel"
#endif

namespace vaskar {

std::vector<std::filesystem::path> DataDirectories() {
    std::vector<std::filesystem::path> dirs;
    std::error_code error;
    auto cwd = std::filesystem::current_path(error);
    if (!error) dirs.push_back(cwd);
    // For /opt/bin/game this adds /opt/bin and /opt/share/vaskar-umbrel; if the link cannot be
    // read, neither is added.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && exe.has_parent_path()) {
        dirs.push_back(exe.parent_path());
        // An installed game, wherever its prefix lies: bin/../share/vaskar-umbrel.
        dirs.push_back(exe.parent_path().parent_path() / "share" / "vaskar-umbrel");
    }
    dirs.emplace_back(VASKAR_DATA_DIR);
    return dirs;
}

std::optional<std::filesystem::path> FindDataFile(const std::string& relative) {
    for (const auto& dir : DataDirectories()) {
        std::error_code error;
        auto candidate = dir / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace vaskar
