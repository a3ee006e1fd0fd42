/*
 * Builds the archive's entries in memory, reading each picture and text file whole and copying the
 * strings in. A picture must begin with the signature of its catalogued format, and the first one
 * that is missing or wrong ends the run with an exception carrying its catalogue position. The
 * order of the three loops is the order of the entries returned.
 */
#include "tools/packres/archive_contents.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/common/source_lines.h"

namespace vaskar::packres {

namespace {

// The size is compared first, so a file shorter than the signature is a mismatch and memcmp never
// reads past its end.
bool starts_with(const std::vector<unsigned char>& data, std::string_view magic) {
    return data.size() >= magic.size() && std::memcmp(data.data(), magic.data(), magic.size()) == 0;
}

// Checks the leading bytes only; damage further into the file goes unnoticed here.
bool LooksLike(const std::vector<unsigned char>& data, tools::ImageFormat format) {
    switch (format) {
    case tools::ImageFormat::Jpeg:
        return starts_with(data, "\xFF\xD8\xFF");
    case tools::ImageFormat::Png:
        return starts_with(data, "\x89PNG\r\n\x1A\n");
    case tools::ImageFormat::Bmp:
        return starts_with(data, "BM");
    }
    return false;
}

std::vector<unsigned char> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<ArchiveEntry> ArchiveContents(const std::vector<tools::Picture>& pictures,
                                          const std::vector<StringEntry>& strings,
                                          const std::filesystem::path& pictureDir,
                                          const std::vector<std::filesystem::path>& TextFiles) {
    std::vector<ArchiveEntry> entries;
    entries.reserve(pictures.size() + strings.size());
    for (const auto& picture : pictures) {
        const auto file = pictureDir / tools::FileNameFor(picture);
        const std::string where = picture.source + ":" + std::to_string(picture.line) + ": ";
        std::string content;
        try {
            content = tools::ReadTextFile(file);
        } catch (const std::exception& e) {
            // Rethrown with the catalogue's file and line in front, since the reader's message
            // names only the picture file.
            throw std::runtime_error(where + e.what());
        }
        ArchiveEntry entry{picture.type + "/" + picture.lang + "/" + picture.name, BytesOf(content),
                           picture.format == tools::ImageFormat::Bmp};
        if (!LooksLike(entry.data, picture.format)) {
            throw std::runtime_error(where + file.string() + " is not a " +
                                     std::string(tools::ExtensionFor(picture.format).substr(1)) + " file");
        }
        entries.push_back(std::move(entry));
    }
    for (const auto& string : strings) {
        entries.push_back({"STRING/en-US/" + std::to_string(string.number), BytesOf(string.text), false});
    }
    for (const auto& file : TextFiles) {
        std::string name = file.stem().string();
        // The lambda takes unsigned char because toupper is undefined for negative values, which a
        // plain char above 0x7F can have.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        entries.push_back({"TEXT/en-US/" + name, BytesOf(tools::ReadTextFile(file)), true});
    }
    return entries;
}

}  // namespace vaskar::packres
