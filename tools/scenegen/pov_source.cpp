/*
 * Builds the whole text of one scene in memory. PovSource first declares what the row and its
 * input supply, then has Inline write common.inc and world.inc with our own includes expanded, and
 * ends with the row's lines; the order matters because POV-Ray reads from top to bottom and code
 * can use only what is declared above it. The caller hashes this text as the cache key, so any
 * change to what is written here makes pictures render again.
 */
#include "tools/scenegen/pov_source.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/common/source_lines.h"
#include "tools/scenegen/id_colours.h"

namespace vaskar::scenegen {

namespace fs = std::filesystem;

namespace {

std::string Vector(const Vector3& v) {
    // The default of six significant digits would write 1234.5678 as 1234.57, and two nearby
    // cameras could then share one text and one cache key.
    std::ostringstream out;
    out.precision(9);
    out << '<' << v[0] << ", " << v[1] << ", " << v[2] << '>';
    return out.str();
}

// Writes `file`, putting in place every include of a file of our own.
void Inline(std::ostringstream& out, const fs::path& file, const std::vector<fs::path>& search,
            std::set<fs::path>& open) {
    // `open` holds only the files being written at the moment, so a cycle throws while the same
    // file may still be included twice in a row. The canonical path makes two spellings of one
    // file equal.
    if (!open.insert(fs::weakly_canonical(file)).second) {
        throw std::runtime_error(file.string() + ": includes itself");
    }
    out << "// ---- " << file.filename().string() << "\n";
    for (const auto& line : tools::SplitSourceLines(tools::ReadTextFile(file))) {
        const auto text = tools::Trim(line.text);
        std::string name;
        if (text.starts_with("#include")) {
            const auto first = text.find('"');
            const auto last = text.rfind('"');
            if (first != std::string_view::npos && last > first) {
                name = std::string(text.substr(first + 1, last - first - 1));
            }
        }
        // The first directory that has the file wins: PovSource lists the age's before the art
        // directory, so an age can replace a shared include.
        const auto own = std::find_if(search.begin(), search.end(), [&](const fs::path& dir) {
            return !name.empty() && fs::is_regular_file(dir / name);
        });
        if (own != search.end()) {
            Inline(out, *own / name, search, open);
        } else {
            // An include that is not ours stays as it stands, which is how OutsideNames later
            // comes to see it.
            out << line.text << '\n';
        }
    }
    open.erase(fs::weakly_canonical(file));
}

}  // namespace

// The position in this list decides a thing's colour, so the order must stay stable. Objects lamp,
// door, lamp and moves door, key give lamp, door, key, numbered 1, 2 and 3.
std::vector<std::string> IdThings(const SceneRow& row) {
    std::vector<std::string> things;
    auto add = [&](const std::string& name) {
        if (std::find(things.begin(), things.end(), name) == things.end()) {
            things.push_back(name);
        }
    };
    for (const auto& label : row.labels) {
        if (label.role == HotspotRole::Object) {
            add(label.thing);
        }
    }
    for (const auto& name : row.moves) {
        add(name);
    }
    // Beyond kMaxIdThings IdColour returns black, which means no thing.
    if (things.size() > static_cast<std::size_t>(kMaxIdThings)) {
        throw std::runtime_error(row.source + ": too many things for one ID render");
    }
    return things;
}

std::string PovSource(const SceneInput& input, RenderMode mode, const fs::path& artDir) {
    const SceneRow& row = *input.row;
    std::ostringstream out;
    out.precision(9);
    // The row by its age and line, not by where the tree is checked out:
    // the scene text is the render's cache key, and every checkout shares it.
    const std::string line = row.source.substr(row.source.rfind(':') + 1);
    out << "// " << row.picture << ", from " << row.ageDir.filename().string() << "/scenes.txt:" << line
        << "\n#version 3.7;\n";
    // The only line that depends on the mode; the scene code itself has to act on it.
    out << "#declare IdRender = " << (mode == RenderMode::Id ? 1 : 0) << ";\n";
    out << "#declare PictureWidth = " << input.width << ";\n#declare PictureHeight = " << input.height << ";\n";
    out << "#declare CameraLocation = " << Vector(row.camera) << ";\n";
    out << "#declare CameraLookAt = " << Vector(row.look) << ";\n";
    out << "#declare CameraAngle = " << row.angle << ";\n";
    // A POV-Ray array needs at least one element, so an empty list gets a filler entry, and
    // HotspotCount holds the true number. The ID arrays below do the same with IdCount.
    const std::size_t count = std::max<std::size_t>(input.hotspots.size(), 1);
    out << "#declare HotspotCount = " << input.hotspots.size() << ";\n";
    out << "#declare HotspotBox = array[" << count << "] {";
    for (std::size_t i = 0; i < count; ++i) {
        const PixelRect r = i < input.hotspots.size() ? input.hotspots[i] : PixelRect{};
        out << (i ? ", " : " ") << '<' << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << '>';
    }
    out << " }\n";
    const auto things = IdThings(row);
    out << "#declare IdCount = " << things.size() << ";\n";
    out << "#declare IdNames = array[" << std::max<std::size_t>(things.size(), 1) << "] {";
    for (std::size_t k = 0; k < std::max<std::size_t>(things.size(), 1); ++k) {
        out << (k ? ", " : " ") << '"' << (k < things.size() ? things[k] : "") << '"';
    }
    out << " }\n";
    out << "#declare IdColours = array[" << std::max<std::size_t>(things.size(), 1) << "] {";
    for (std::size_t k = 0; k < std::max<std::size_t>(things.size(), 1); ++k) {
        // Array index 0 is thing 1. Index 5 is thing 6, whose bytes 0, 64, 64 are written as about
        // 0, 0.251, 0.251, since POV-Ray colours run from 0 to 1.
        const Rgb c = IdColour(static_cast<int>(k) + 1);
        out << (k ? ", " : " ") << "rgb <" << c[0] / 255.0 << ", " << c[1] / 255.0 << ", " << c[2] / 255.0 << '>';
    }
    out << " }\n";
    // Declared before the includes so that the world can read its state while it is being built.
    for (const auto& [name, value] : row.state) {
        out << "#declare " << name << " = " << value << ";\n";
    }
    std::set<fs::path> open;
    const std::vector<fs::path> search{row.ageDir, artDir};
    Inline(out, artDir / "common.inc", search, open);
    Inline(out, row.ageDir / "world.inc", search, open);
    if (!row.pov.empty()) {
        out << "// ---- " << row.picture << "\n";
        for (const auto& line : row.pov) {
            out << line << '\n';
        }
    }
    return out.str();
}

}  // namespace vaskar::scenegen
