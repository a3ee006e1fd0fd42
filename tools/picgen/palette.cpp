/*
 * Reads the colour pairs for picture names and picks one for a given name. Read loads a file and
 * passes its text to Parse, which checks each entry and stops with a ParseError naming the source
 * and line at the first bad one. ForName then searches the entries, with the fallback ready for
 * names that match none.
 */
#include "tools/picgen/palette.h"

#include "tools/common/source_lines.h"

namespace vaskar::picgen {

using tools::ParseError;

Palette::Palette() : fallback_{{0.23, 0.25, 0.30}, {0.86, 0.80, 0.64}} {}

Palette Palette::Parse(std::string_view content, const std::string& source) {
    Palette palette;
    // The fallback holds the built-in colours from the start, so only this flag can tell whether
    // the file has already given a '*' line.
    bool hasFallback = false;
    for (const auto& line : tools::SplitSourceLines(content)) {
        if (tools::IsBlankOrComment(line.text)) {
            continue;
        }
        const auto words = tools::SplitWords(line.text);
        if (words.size() != 3) {
            throw ParseError(source, line.number, "expected 'PREFIX #ground #accent'");
        }
        const auto ground = ParseHexColour(words[1]);
        const auto accent = ParseHexColour(words[2]);
        if (!ground || !accent) {
            throw ParseError(source, line.number, "colours must be written #rrggbb");
        }
        const Swatch swatch{*ground, *accent};
        if (words[0] == "*") {
            if (hasFallback) {
                throw ParseError(source, line.number, "fallback '*' given twice");
            }
            palette.fallback_ = swatch;
            hasFallback = true;
            continue;
        }
        for (const auto& [prefix, unused] : palette.entries_) {
            if (prefix == words[0]) {
                throw ParseError(source, line.number, "prefix " + prefix + " given twice");
            }
        }
        palette.entries_.emplace_back(std::string(words[0]), swatch);
    }
    return palette;
}

Palette Palette::Read(const std::filesystem::path& path) { return Parse(tools::ReadTextFile(path), path.string()); }

const Swatch& Palette::ForName(std::string_view name) const {
    const Swatch* best = &fallback_;
    std::size_t bestLength = 0;
    for (const auto& [prefix, swatch] : entries_) {
        // With entries "AB" and "ABC", the name "ABCD" gets the colours of "ABC" whichever comes
        // first in the file, since only a longer match replaces the best so far.
        if (prefix.size() > bestLength && name.starts_with(prefix)) {
            best = &swatch;
            bestLength = prefix.size();
        }
    }
    return *best;
}

}  // namespace vaskar::picgen
