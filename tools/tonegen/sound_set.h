// The placeholder sounds the game expects next to its executable, by file
// name: music loops as MP3, effects as WAV. Which files there are, and their
// numbers, comes from the sound list (resources/sounds.txt); here is how
// each one is made.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sound_list.h"
#include "synth.h"

namespace vaskar::tonegen {

struct SoundMaker {
    tools::SoundPlayer player = tools::SoundPlayer::Music;  // music or effect
    std::function<Samples()> render;
};

// Every sound tonegen can make, keyed by file name.
const std::map<std::string, SoundMaker, std::less<>>& sound_makers();

struct PlaceholderSound {
    std::string file_name;  // e.g. "Vaskar.mp3"
    std::function<Samples()> render;
};

// The sounds a list names, in its order (numbers without a file are
// skipped). Throws std::runtime_error naming the list's line when a file has
// no maker, or its maker is for the other player.
std::vector<PlaceholderSound> placeholder_sounds(const std::vector<tools::ListedSound>& list,
                                                 const std::string& source);

// Reads the list at `list_path` and writes exactly the files it names into
// `out_dir` (created if missing), each replaced atomically.
void write_listed_sounds(const std::filesystem::path& list_path, const std::filesystem::path& out_dir);

}  // namespace vaskar::tonegen
