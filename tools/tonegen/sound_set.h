// The sounds the game expects under Sound/, by file name: music loops as
// MP3, effects as WAV. Which files there are, and their numbers, comes from
// the sound list (resources/sounds.txt); the music's notes come from the
// music book (resources/music.txt); here is how each file is made.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/sound_list.h"
#include "tools/tonegen/score.h"
#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

struct SoundRecipe {
    std::string fileName;  // e.g. "Vaskar.mp3"
    tools::SoundPlayer player = tools::SoundPlayer::Music;
    double seconds = 0;  // the length of the file
    std::function<Stereo(const std::filesystem::path& soundfont)> render;
};

// The sounds a list names, in its order (numbers without a file are
// skipped): the music from the book's pieces, the effects from effects.h.
// Throws tools::ParseError naming the list's line when a file has no
// recipe, or its recipe is for the other player.
std::vector<SoundRecipe> ListedRecipes(const std::vector<tools::ListedSound>& list, const std::string& source,
                                       const MusicBook& book);

struct SoundSources {
    std::filesystem::path list;       // resources/sounds.txt
    std::filesystem::path musicBook;  // resources/music.txt
    std::filesystem::path soundfont;  // a General MIDI SoundFont
};

// Reads the list and the book and writes exactly the files the list names
// into `outDir` (created if missing), each replaced atomically, rendering
// on `threads` threads. Nothing is written if a source is at fault.
void WriteListedSounds(const SoundSources& sources, const std::filesystem::path& outDir, unsigned threads);

}  // namespace vaskar::tonegen
