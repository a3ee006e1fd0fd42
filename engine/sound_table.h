// The numbered sounds: which file each number plays, and on which player.
// The table is generated from resources/sounds.txt; the constants below
// are checked against it when this compiles.
#pragma once

#include <cstdint>

namespace vaskar {

enum class SoundPlayer { None, Music, Effect };

struct SoundEntry {
    SoundPlayer player = SoundPlayer::None;
    const char* file = nullptr;  // relative to the game's data, "Sound/..."
};

constexpr std::int16_t kSoundCreditsKey = 0;
constexpr std::int16_t kSoundLink = 1;
constexpr std::int16_t kSoundVaskar = 2;
constexpr std::int16_t kSoundOpening = 12;
constexpr std::int16_t kSoundCreditsNoKey = 14;
constexpr std::int16_t kSoundLauncher = 20;

// The entry for a number; numbers outside the table (and 12, the opening,
// which is no file) have player None.
SoundEntry LookUpSound(std::int16_t number);

// Effects are the numbers that never become the current music.
bool IsEffectNumber(std::int16_t number);

}  // namespace vaskar
