// Files a scene asks POV-Ray for from outside the tree: fonts, image maps
// and includes that are not ours. Each must come from a Debian package the
// build installs; the scenes are checked for them before anything renders,
// and the ones found are copied beside the scene file (POV-Ray may only
// read its own directory).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::scenegen {

// A directory outside files are taken from, and the package that fills it.
struct OutsideDir {
    std::filesystem::path path;
    std::string package;
};

// The directories the build installs (tools/build.sh's packages).
const std::vector<OutsideDir>& InstalledOutsideDirs();

// Every outside file a scene text names (`ttf "X"`, `png "X"`,
// `#include "X"` left after our own includes were written in, ...), in
// order of first use, without comments.
std::vector<std::string> OutsideNames(std::string_view source);

struct MissingFile {
    std::string name;
    std::string scene;    // the first scene that names it
    std::string why;      // the package it comes from, or that none of the build's has it
    int otherScenes = 0;  // how many more name it
};

struct OutsideFiles {
    std::map<std::string, std::filesystem::path> found;  // name -> where it is
    std::vector<MissingFile> missing;                    // in order of first use

    // One line per missing file: the file, its first scene, and its package.
    std::vector<std::string> MissingLines() const;
};

// Looks every name up in `dirs`; `scene` names the scene using them.
void FindOutsideFiles(const std::vector<std::string>& names, const std::string& scene,
                      const std::vector<OutsideDir>& dirs, OutsideFiles& files);

}  // namespace vaskar::scenegen
