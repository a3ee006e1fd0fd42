/*
 * Parses the numbered strings line by line, checking number, text, encoding and uniqueness in that
 * order and throwing at the first fault. Entries keep the order of the file, not of their numbers,
 * and gaps between numbers are accepted.
 */
#include "tools/packres/string_table.h"

#include <charconv>
#include <map>

#include "tools/common/source_lines.h"

namespace vaskar::packres {

using tools::ParseError;

std::vector<StringEntry> ParseStringTable(std::string_view content, const std::string& source) {
    std::vector<StringEntry> entries;
    std::map<int, int> firstLine;
    for (const auto& line : tools::SplitSourceLines(content)) {
        if (tools::IsBlankOrComment(line.text)) {
            continue;
        }
        const std::string_view text = tools::Trim(line.text);
        const auto blank = text.find_first_of(" \t");
        // For "12 Hello there" this is "12"; with no blank in the line, it is the whole line.
        const std::string_view numberText = text.substr(0, blank);
        StringEntry entry;
        const auto [end, ec] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), entry.number);
        // The end check rejects "12a", where parsing stops at the 'a'; a number too large for int
        // sets ec.
        if (ec != std::errc() || end != numberText.data() + numberText.size() || entry.number < 0) {
            throw ParseError(source, line.number, "expected 'NUMBER TEXT', got '" + std::string(text) + "'");
        }
        if (blank == std::string_view::npos || tools::Trim(text.substr(blank)).empty()) {
            throw ParseError(source, line.number, "string " + std::to_string(entry.number) + " has no text");
        }
        entry.text = tools::Trim(text.substr(blank));
        if (!tools::IsValidUtf8(entry.text)) {
            throw ParseError(source, line.number, "text is not valid UTF-8");
        }
        // emplace leaves an existing element alone, so on a repeat it->second is still the line of
        // the first use.
        const auto [it, inserted] = firstLine.emplace(entry.number, line.number);
        if (!inserted) {
            throw ParseError(source, line.number,
                             "string " + std::to_string(entry.number) + " given twice (first on line " +
                                 std::to_string(it->second) + ")");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<StringEntry> ReadStringTable(const std::filesystem::path& path) {
    return ParseStringTable(tools::ReadTextFile(path), path.string());
}

}  // namespace vaskar::packres
