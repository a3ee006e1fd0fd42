// The list of numbered sounds, resources/sounds.txt: one line a number,
//
//     NUMBER  PLAYER  FILE
//
// numbers in order from 0, PLAYER "music", "effect" or "none", and FILE a
// plain file name of letters, digits, '.', '_' and '-' ("-" for none). '#'
// starts a comment. tonegen writes the files it names; CMake reads the same
// list (resources/CMakeLists.txt) for its outputs and for the engine's sound
// table, and checks it the same way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::tools {

enum class SoundPlayer { Music, Effect, None };

struct ListedSound {
    int number = 0;
    SoundPlayer player = SoundPlayer::None;
    std::string fileName;  // empty for None
    int line = 0;          // where it was listed, for messages
};

// Parses a list held in memory; `source` names it in errors. Throws
// ParseError ("source:line: message") on a malformed line, a number out of
// order or a file named twice.
std::vector<ListedSound> ParseSoundList(std::string_view content, const std::string& source);

// Reads and parses a list file.
std::vector<ListedSound> ReadSoundList(const std::filesystem::path& path);

}  // namespace vaskar::tools
