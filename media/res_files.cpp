/*
 * Copies a stored resource out to disk. The extracting function settles on a target path,
 * generating one when the caller gave none, and passes it to the writer, whose error number it
 * reduces to a message box. The writer fetches the whole resource before it touches the file
 * system, so a lookup that misses leaves an existing target as it was.
 */
#include "media/res_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/system.h"

namespace vaskar {

void ExtractResource(const ResourceStore& store, System& system, const std::string& name,
                     const std::string& type, const std::optional<std::string>& path) {
    std::string target;
    if (path) {
        target = *path;
    } else {
        MakeTempFileName("", "~rs", 0, target);
    }
    // If no temporary name could be made, target is still empty; the writer answers that with
    // ENOENT, so this failure reaches the same message box.
    if (WriteResourceToFile(store, name, type, target) != 0) system.MessageBox(kErrorText, kGameTitle);
}

std::int32_t WriteResourceToFile(const ResourceStore& store, const std::string& name,
                                 const std::string& type, const std::string& path) {
    const auto bytes = store.Find(type, name);
    if (!bytes) return ENOENT;
    if (path.empty()) return ENOENT;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno != 0 ? errno : EIO;
    std::size_t done = 0;
    std::int32_t failure = 0;
    // write may take only part of the bytes, so the loop resumes at done; an interrupted call is
    // simply repeated.
    while (done < bytes->size()) {
        const ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errno != 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some write errors surface only at close, so its result counts too, but an earlier failure
    // keeps its number.
    if (::close(fd) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    if (failure != 0) ::unlink(path.c_str());
    return failure;
}

std::int16_t MakeTempFileName(std::string directory, const std::string& prefix, std::int16_t unique,
                              std::string& fileName) {
    if (directory.empty()) {
        std::error_code error;
        const auto temp = std::filesystem::temp_directory_path(error);
        if (error || temp.empty()) return 0;
        directory = temp.string();
    }
    if (directory.back() != '/') directory += '/';
    const std::string stem = directory + prefix.substr(0, 3);

    // Going through uint16_t keeps negative values to four digits: 26 gives "1A", -1 gives "FFFF".
    // No file is created here.
    if (unique != 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(static_cast<std::uint16_t>(unique)));
        fileName = TrimAtNull(stem + hex + ".TMP");
        return -1;
    }
    // Let the system choose a name that is not taken and create the file.
    std::string pattern = stem + "XXXXXX.TMP";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The 4 is the length of ".TMP", which mkstemps must leave alone while it overwrites the X's
    // in the buffer.
    const int fd = ::mkstemps(buffer.data(), 4);
    if (fd < 0) return 0;
    ::close(fd);
    fileName = TrimAtNull(std::string(buffer.data()));
    return -1;
}

std::string TrimAtNull(const std::string& text) {
    const auto at = text.find('\0');
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace vaskar
