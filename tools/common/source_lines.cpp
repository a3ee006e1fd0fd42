/*
 * Turns text files into numbered lines and cuts lines into trimmed pieces or words, so that
 * parsers can report a fault by file and line. ReadSourceLines loads the whole file through
 * ReadTextFile and passes it to SplitSourceLines, which copies each line out. Trim and SplitWords
 * return views into the caller's text instead, so that text must outlive them. A blank is a space
 * or a tab and nothing else.
 */
#include "tools/common/source_lines.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vaskar::tools {

ParseError::ParseError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + message) {}

std::string ReadTextFile(const std::filesystem::path& path) {
    // Binary mode keeps every byte as it is on disk, which picture files need; a carriage return
    // is left for SplitSourceLines to drop.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot read: " + std::strerror(errno));
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        throw std::runtime_error(path.string() + ": read failed");
    }
    return content.str();
}

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path) {
    return SplitSourceLines(ReadTextFile(path));
}

std::vector<SourceLine> SplitSourceLines(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    // Ends when nothing is left, so a final newline adds no empty line: "a\r\nb\n" gives 1 "a" and
    // 2 "b". Empty text gives no lines.
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back({++number, std::string(line)});
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsBlankOrComment(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.front() == '#';
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t follow = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // i + follow is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is rejected before it is read.
        if (i + follow >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= follow; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (c & 0x3F);
        }
        // Indexed by the number of follow bytes: the lowest code that needs that many. It rejects
        // overlong forms, as C0 AF decodes to 0x2F, below 0x80.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += follow + 1;
    }
    return true;
}

}  // namespace vaskar::tools
