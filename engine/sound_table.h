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
constexpr std::int16_t kSoundDoorClick = 10;
constexpr std::int16_t kSoundKaastor = 11;
constexpr std::int16_t kSoundOpening = 12;
constexpr std::int16_t kSoundGeairramOpen = 13;
constexpr std::int16_t kSoundCreditsNoKey = 14;
constexpr std::int16_t kSoundFinalKey = 15;
constexpr std::int16_t kSoundFinalNoKey = 16;
constexpr std::int16_t kSoundAmerak = 17;
constexpr std::int16_t kSoundNoirasJournal = 18;
constexpr std::int16_t kSoundFinalJournal = 19;
constexpr std::int16_t kSoundLauncher = 20;
constexpr std::int16_t kSoundPageTurn = 21;
constexpr std::int16_t kSoundDoorClose = 22;

// The entry for a number; numbers outside the table (and 12, the opening,
// which is no file) have player None.
SoundEntry LookUpSound(std::int16_t number);

// Effects are the numbers that never become the current music.
bool IsEffectNumber(std::int16_t number);

}  // namespace vaskar
