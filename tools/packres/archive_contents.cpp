#include "archive_contents.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "source_lines.h"

namespace vaskar::packres {

namespace {

bool starts_with(const std::vector<unsigned char>& data, std::string_view magic) {
    return data.size() >= magic.size() && std::memcmp(data.data(), magic.data(), magic.size()) == 0;
}

bool looks_like(const std::vector<unsigned char>& data, tools::ImageFormat format) {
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

std::vector<unsigned char> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<ArchiveEntry> archive_contents(const std::vector<tools::Picture>& pictures,
                                           const std::vector<StringEntry>& strings,
                                           const std::filesystem::path& picture_dir,
                                           const std::vector<std::filesystem::path>& text_files) {
    std::vector<ArchiveEntry> entries;
    entries.reserve(pictures.size() + strings.size());
    for (const auto& picture : pictures) {
        const auto file = picture_dir / tools::file_name_for(picture);
        const std::string where = picture.source + ":" + std::to_string(picture.line) + ": ";
        std::string content;
        try {
            content = tools::read_text_file(file);
        } catch (const std::exception& e) {
            throw std::runtime_error(where + e.what());
        }
        ArchiveEntry entry{picture.type + "/" + picture.lang + "/" + picture.name, bytes_of(content),
                           picture.format == tools::ImageFormat::Bmp};
        if (!looks_like(entry.data, picture.format)) {
            throw std::runtime_error(where + file.string() + " is not a " +
                                     std::string(tools::extension_for(picture.format).substr(1)) + " file");
        }
        entries.push_back(std::move(entry));
    }
    for (const auto& string : strings) {
        entries.push_back({"STRING/en-US/" + std::to_string(string.number), bytes_of(string.text), false});
    }
    for (const auto& file : text_files) {
        std::string name = file.stem().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        entries.push_back({"TEXT/en-US/" + name, bytes_of(tools::read_text_file(file)), true});
    }
    return entries;
}

}  // namespace vaskar::packres
