// Line-oriented text sources shared by the asset tools: the picture
// catalogues, the string table and the palette file.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::tools {

struct SourceLine {
    int number = 0;    // 1-based
    std::string text;  // without the line ending
};

// An error in a text source, reported as "file:line: message".
class ParseError : public std::runtime_error {
public:
    ParseError(const std::string& source, int line, const std::string& message);
};

// Reads a whole file; throws std::runtime_error if it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

// Reads a whole text file as lines; throws std::runtime_error if unreadable.
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path);

// Splits text into lines the same way (for parsing text held in memory).
std::vector<SourceLine> SplitSourceLines(std::string_view text);

std::string_view Trim(std::string_view text);

// True for lines holding nothing but blanks or a '#' comment.
bool IsBlankOrComment(std::string_view line);

// Splits on runs of blanks.
std::vector<std::string_view> SplitWords(std::string_view text);

bool IsValidUtf8(std::string_view text);

}  // namespace vaskar::tools
