// Finding the files that ship beside the program (sounds, web pages): under
// the working directory first, then beside the executable, then in the data
// directory of the prefix the executable is installed in, then in the data
// directory the build was configured for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vaskar {

std::vector<std::filesystem::path> DataDirectories();
std::optional<std::filesystem::path> FindDataFile(const std::string& relative);

}  // namespace vaskar
