// Per-age colours for the placeholder pictures, chosen by name prefix.
//
// File format, one entry a line ('#' comments):
//     PREFIX  #ground  #accent
// The longest matching prefix wins; the prefix '*' gives the colours for
// names matching no other entry.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/picgen/colour.h"

namespace vaskar::picgen {

struct Swatch {
    Colour ground;  // background
    Colour accent;  // headings, rules, small shapes
};

class Palette {
public:
    Palette();  // only the built-in neutral fallback

    static Palette Parse(std::string_view content, const std::string& source);
    static Palette Read(const std::filesystem::path& path);

    const Swatch& ForName(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Swatch>> entries_;
    Swatch fallback_;
};

}  // namespace vaskar::picgen
