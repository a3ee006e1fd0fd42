#include "engine/sound_table.h"

#include <iterator>
#include <string_view>

namespace vaskar {

namespace {

// One entry a number, in order from 0, generated at configure time from
// resources/sounds.txt (the list tonegen writes its files from).
constexpr SoundEntry kSounds[] = {
#include "engine/sound_list.inc"
};

constexpr bool Plays(std::int16_t number, SoundPlayer player, std::string_view file) {
    return kSounds[number].player == player && kSounds[number].file != nullptr && kSounds[number].file == file;
}

static_assert(Plays(kSoundCreditsKey, SoundPlayer::Music, "Sound/CreditsKey.mp3"));
static_assert(Plays(kSoundLink, SoundPlayer::Effect, "Sound/LinkSound.wav"));
static_assert(Plays(kSoundVaskar, SoundPlayer::Music, "Sound/Vaskar.mp3"));
static_assert(kSounds[kSoundOpening].player == SoundPlayer::None && kSounds[kSoundOpening].file == nullptr,
              "the opening is no file");
static_assert(Plays(kSoundCreditsNoKey, SoundPlayer::Music, "Sound/CreditsNokey.mp3"));
static_assert(Plays(kSoundLauncher, SoundPlayer::Music, "Sound/Launcher.mp3"));
static_assert(Plays(kSoundDoorClick, SoundPlayer::Effect, "Sound/DoorClick.wav"));
static_assert(Plays(kSoundKaastor, SoundPlayer::Music, "Sound/Kaastor.mp3"));
static_assert(Plays(kSoundGeairramOpen, SoundPlayer::Music, "Sound/Geairram2.mp3"));
static_assert(Plays(kSoundFinalKey, SoundPlayer::Music, "Sound/FinalKey.mp3"));
static_assert(Plays(kSoundFinalNoKey, SoundPlayer::Music, "Sound/FinalNokey.mp3"));
static_assert(Plays(kSoundAmerak, SoundPlayer::Music, "Sound/Amerak.mp3"));
static_assert(Plays(kSoundNoirasJournal, SoundPlayer::Music, "Sound/NoirasJournal.mp3"));
static_assert(Plays(kSoundFinalJournal, SoundPlayer::Music, "Sound/FinalJournal.mp3"));
static_assert(Plays(kSoundPageTurn, SoundPlayer::Effect, "Sound/PageTurn.wav"));
static_assert(Plays(kSoundDoorClose, SoundPlayer::Effect, "Sound/DoorClose.wav"));

}  // namespace

SoundEntry LookUpSound(std::int16_t number) {
    if (number < 0 || number >= static_cast<int>(std::size(kSounds))) return {};
    return kSounds[number];
}

bool IsEffectNumber(std::int16_t number) { return LookUpSound(number).player == SoundPlayer::Effect; }

}  // namespace vaskar
