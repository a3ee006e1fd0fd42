// Writes a ZIP archive through libzip with everything that could vary
// between builds pinned down: entries in the order given and one fixed
// modification time, so equal input gives a byte-identical archive.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vaskar::packres {

struct ArchiveEntry {
    std::string name;                 // path inside the archive
    std::vector<unsigned char> data;  // the entry's bytes
    bool deflate = false;             // compress, or store as is
};

// Writes the archive to a temporary name beside `path` and renames it into
// place. Throws std::runtime_error on failure, leaving no partial file.
void WriteZip(const std::filesystem::path& path, const std::vector<ArchiveEntry>& entries);

}  // namespace vaskar::packres
