// Running POV-Ray on one scene file, without a shell: the scene is written
// into `workDir`, POV-Ray runs there (it may only read and write its own
// directory) and its messages go to STEM.log beside it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vaskar::scenegen {

struct PovrayRun {
    bool ok = false;
    std::filesystem::path image;  // STEM.png, when ok
    std::string message;          // what went wrong, with the log's last lines
};

PovrayRun RunPovray(const std::filesystem::path& workDir, const std::string& stem, const std::string& source,
                    const std::vector<std::string>& options);

}  // namespace vaskar::scenegen
