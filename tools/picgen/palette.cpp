#include "palette.h"

#include "source_lines.h"

namespace vaskar::picgen {

using tools::ParseError;

Palette::Palette() : fallback_{{0.23, 0.25, 0.30}, {0.86, 0.80, 0.64}} {}

Palette Palette::parse(std::string_view content, const std::string& source) {
    Palette palette;
    bool has_fallback = false;
    for (const auto& line : tools::split_source_lines(content)) {
        if (tools::is_blank_or_comment(line.text)) {
            continue;
        }
        const auto words = tools::split_words(line.text);
        if (words.size() != 3) {
            throw ParseError(source, line.number, "expected 'PREFIX #ground #accent'");
        }
        const auto ground = parse_hex_colour(words[1]);
        const auto accent = parse_hex_colour(words[2]);
        if (!ground || !accent) {
            throw ParseError(source, line.number, "colours must be written #rrggbb");
        }
        const Swatch swatch{*ground, *accent};
        if (words[0] == "*") {
            if (has_fallback) {
                throw ParseError(source, line.number, "fallback '*' given twice");
            }
            palette.fallback_ = swatch;
            has_fallback = true;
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

Palette Palette::read(const std::filesystem::path& path) {
    return parse(tools::read_text_file(path), path.string());
}

const Swatch& Palette::for_name(std::string_view name) const {
    const Swatch* best = &fallback_;
    std::size_t best_length = 0;
    for (const auto& [prefix, swatch] : entries_) {
        if (prefix.size() > best_length && name.starts_with(prefix)) {
            best = &swatch;
            best_length = prefix.size();
        }
    }
    return *best;
}

}  // namespace vaskar::picgen
