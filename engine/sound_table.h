// The numbered sounds: which file each number plays, and on which player.
// The table and the named constants are written from resources/sounds.txt
// by soundtable, when the game builds.
#pragma once

#include <cstdint>

namespace vaskar {

enum class SoundPlayer { None, Music, Effect };

struct SoundEntry {
    SoundPlayer player = SoundPlayer::None;
    const char* file = nullptr;  // relative to the game's data, "Sound/..."
};

// kSoundLink, kSoundVaskar, ...: the numbers the engine plays by name.
#include "engine/sound_names.inc"

// The entry for a number; numbers outside the table (and 12, the opening,
// which is no file) have player None.
SoundEntry LookUpSound(std::int16_t number);

// Effects are the numbers that never become the current music.
bool IsEffectNumber(std::int16_t number);

}  // namespace vaskar
