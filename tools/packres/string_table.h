// The string table: lines of "NUMBER TEXT" ('#' comments, blank lines
// allowed). TEXT is the rest of the line with surrounding blanks removed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::packres {

struct StringEntry {
    int number = 0;
    std::string text;
};

// Throws tools::ParseError ("source:line: message") on a malformed line or a
// number given twice.
std::vector<StringEntry> ParseStringTable(std::string_view content, const std::string& source);
std::vector<StringEntry> ReadStringTable(const std::filesystem::path& path);

}  // namespace vaskar::packres
