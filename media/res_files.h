// Copying a resource out into a file, for tools and callers that want the
// bytes on disk. The game itself decodes its pictures straight from memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vaskar {

class ResourceStore;
class System;

// Writes the resource to `path` (or, when no path is given, to a fresh
// temporary file of the system's temp directory whose name starts "~rs").
// On failure shows the message box "ERROR !" and returns normally.
void ExtractResource(const ResourceStore& store, System& system, const std::string& name,
                     const std::string& type, const std::optional<std::string>& path = std::nullopt);

// Writes exactly the resource's bytes to `path`, replacing what was there.
// Returns 0, or the error number of the failure (ENOENT for a resource that
// is not in the store); a failed write leaves no file behind.
std::int32_t WriteResourceToFile(const ResourceStore& store, const std::string& name,
                                 const std::string& type, const std::string& path);

// Forms a temporary file name in `directory` (the system's temp directory
// when empty) from the first three characters of `prefix`. With unique 0 a
// new empty file of a name nobody else holds is created; with any other
// value the name is only formed from it. Returns -1 when a name was made,
// else 0 and leaves fileName alone.
std::int16_t MakeTempFileName(std::string directory, const std::string& prefix, std::int16_t unique,
                              std::string& fileName);

// The text up to, not including, its first NUL character.
std::string TrimAtNull(const std::string& text);

}  // namespace vaskar
