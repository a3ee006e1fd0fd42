#include "string_table.h"

#include <charconv>
#include <map>

#include "source_lines.h"

namespace vaskar::packres {

using tools::ParseError;

std::vector<StringEntry> parse_string_table(std::string_view content, const std::string& source) {
    std::vector<StringEntry> entries;
    std::map<int, int> first_line;
    for (const auto& line : tools::split_source_lines(content)) {
        if (tools::is_blank_or_comment(line.text)) {
            continue;
        }
        const std::string_view text = tools::trim(line.text);
        const auto blank = text.find_first_of(" \t");
        const std::string_view number_text = text.substr(0, blank);
        StringEntry entry;
        const auto [end, ec] = std::from_chars(number_text.data(), number_text.data() + number_text.size(), entry.number);
        if (ec != std::errc() || end != number_text.data() + number_text.size() || entry.number < 0) {
            throw ParseError(source, line.number, "expected 'NUMBER TEXT', got '" + std::string(text) + "'");
        }
        if (blank == std::string_view::npos || tools::trim(text.substr(blank)).empty()) {
            throw ParseError(source, line.number, "string " + std::to_string(entry.number) + " has no text");
        }
        entry.text = tools::trim(text.substr(blank));
        if (!tools::is_valid_utf8(entry.text)) {
            throw ParseError(source, line.number, "text is not valid UTF-8");
        }
        const auto [it, inserted] = first_line.emplace(entry.number, line.number);
        if (!inserted) {
            throw ParseError(source, line.number,
                             "string " + std::to_string(entry.number) + " given twice (first on line " +
                                 std::to_string(it->second) + ")");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<StringEntry> read_string_table(const std::filesystem::path& path) {
    return parse_string_table(tools::read_text_file(path), path.string());
}

}  // namespace vaskar::packres
