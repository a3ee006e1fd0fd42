// The list of numbered sounds, resources/sounds.txt: one line a number,
//
//     NUMBER  PLAYER  FILE  [NAME]
//
// numbers in order from 0, PLAYER "music", "effect" or "none", FILE a plain
// file name of letters, digits, '.', '_' and '-' ("-" for none), and NAME,
// where the engine refers to the sound by name, the name of its constant
// (kSound + NAME). '#' starts a comment. tonegen writes the files it names;
// soundtable writes the engine's sound table and constants from it.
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
    std::string name;      // the engine's constant is kSound + name; may be empty
    int line = 0;          // where it was listed, for messages
};

// Parses a list held in memory; `source` names it in errors. Throws
// ParseError ("source:line: message") on a malformed line, a number out of
// order or a file named twice.
std::vector<ListedSound> ParseSoundList(std::string_view content, const std::string& source);

// Reads and parses a list file.
std::vector<ListedSound> ReadSoundList(const std::filesystem::path& path);

// The engine's sound table, one initialiser a number in order
// ("    /* 1 */ {SoundPlayer::Effect, "Sound/LinkSound.wav"},"), and its
// named constants ("constexpr std::int16_t kSoundLink = 1;"): the text of
// engine/sound_list.inc and engine/sound_names.inc.
std::string EngineSoundRows(const std::vector<ListedSound>& sounds);
std::string EngineSoundNames(const std::vector<ListedSound>& sounds);

}  // namespace vaskar::tools
