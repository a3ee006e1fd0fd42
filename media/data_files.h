// Finding the files that ship beside the program (sounds, web pages): under
// the working directory first, then beside the executable, then in the
// installed data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vaskar {

std::vector<std::filesystem::path> DataDirectories();
std::optional<std::filesystem::path> FindDataFile(const std::string& relative);

}  // namespace vaskar
