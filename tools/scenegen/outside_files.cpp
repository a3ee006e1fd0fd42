/*
 * Collects the quoted file names in a finished scene text and sorts them into found and missing.
 * OutsideNames strips comments and matches names by pattern, and FindOutsideFiles looks each one
 * up in the given directories. The OutsideFiles it fills is meant to be passed on from scene to
 * scene, so a name already settled is not searched for on disk again. MissingLines turns what is
 * left into messages once the last scene has been through.
 */
#include "tools/scenegen/outside_files.h"

#include <algorithm>
#include <array>
#include <regex>

namespace vaskar::scenegen {

namespace fs = std::filesystem;

namespace {

// Files scenes are known to reach for that come with a package the build
// does not install: POV-Ray's own fonts and include files.
std::string_view KnownElsewhere(std::string_view name) {
    static constexpr std::array kPovrayFonts{"crystal.ttf", "cyrvetic.ttf", "povlogo.ttf", "timrom.ttf"};
    // A name ending in .inc counts as POV-Ray's own because PovSource has already written our
    // includes into the text, so those still named are not ours.
    if (std::find(kPovrayFonts.begin(), kPovrayFonts.end(), name) != kPovrayFonts.end() || name.ends_with(".inc")) {
        return "povray-includes";
    }
    return {};
}

std::string WithoutComments(std::string_view source) {
    std::string text;
    text.reserve(source.size());
    bool inString = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        // Stops on the newline, which the loop's own step then passes; the one added here keeps
        // the line break.
        if (!inString && c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
            text += '\n';
            continue;
        }
        // A block comment becomes a space so the words on either side stay apart. `end + 1` is the
        // closing slash; an unclosed comment swallows the rest.
        if (!inString && c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const auto end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? source.size() : end + 1;
            text += ' ';
            continue;
        }
        if (c == '"') inString = !inString;
        // A stray quote can only mislead up to the end of its line.
        if (c == '\n') inString = false;
        text += c;
    }
    return text;
}

}  // namespace

const std::vector<OutsideDir>& InstalledOutsideDirs() {
    static const std::vector<OutsideDir> dirs{
        {"/usr/share/fonts/truetype/dejavu", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/breip", "fonts-breip"},
    };
    return dirs;
}

std::vector<std::string> OutsideNames(std::string_view source) {
    static const std::regex kNamed(
        R"((?:\b(?:ttf|png|jpeg|tga|ppm|pgm|gif|tiff|exr|hdr|sys|df3|iff)|#include|#fopen\s+\w+)\s+\"([^\"]+)\")");
    // Must outlive the loop, since the regex iterators point into it.
    const std::string text = WithoutComments(source);
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kNamed); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

void FindOutsideFiles(const std::vector<std::string>& names, const std::string& scene,
                      const std::vector<OutsideDir>& dirs, OutsideFiles& files) {
    for (const auto& name : names) {
        if (files.found.contains(name)) continue;
        const auto known = std::find_if(files.missing.begin(), files.missing.end(),
                                        [&](const MissingFile& m) { return m.name == name; });
        if (known != files.missing.end()) {
            // Names from OutsideNames are distinct, so each scene counts once: three scenes naming
            // one missing file leave 2 here.
            ++known->otherScenes;
            continue;
        }
        // Joining an absolute name to a path discards the directory, and ".." climbs out of it, so
        // such names are never looked up.
        const bool plain = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
        const auto dir = std::find_if(dirs.begin(), dirs.end(),
                                      [&](const OutsideDir& d) { return plain && fs::is_regular_file(d.path / name); });
        if (dir != dirs.end()) {
            files.found[name] = dir->path / name;
            continue;
        }
        std::string why;
        if (!plain) {
            why = "name a file by its name alone; its directory comes from the build's list";
        } else if (const auto package = KnownElsewhere(name); !package.empty()) {
            why =
                "it comes with the Debian package " + std::string(package) + ", which tools/build.sh does not install";
        } else {
            std::string where;
            for (const auto& d : dirs) where += (where.empty() ? "" : ", ") + d.path.string() + " of " + d.package;
            why = "not in " + where + ": no package the build installs has it";
        }
        files.missing.push_back({name, scene, why, 0});
    }
}

std::vector<std::string> OutsideFiles::MissingLines() const {
    std::vector<std::string> lines;
    for (const auto& m : missing) {
        std::string line = m.scene + ": cannot find " + m.name + " (" + m.why + ")";
        if (m.otherScenes > 0) line += "; " + std::to_string(m.otherScenes) + " more scene(s) name it too";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vaskar::scenegen
