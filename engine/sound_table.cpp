#include "engine/sound_table.h"

#include <array>

namespace vaskar {

namespace {
constexpr auto M = SoundPlayer::Music;
constexpr auto E = SoundPlayer::Effect;
constexpr auto N = SoundPlayer::None;

constexpr std::array<SoundEntry, 23> kSounds{{
    /*  0 */ {M, "Sound/CreditsKey.mp3"},
    /*  1 */ {E, "Sound/LinkSound.wav"},
    /*  2 */ {M, "Sound/Vaskar.mp3"},
    /*  3 */ {M, "Sound/Gaelin.mp3"},
    /*  4 */ {M, "Sound/Geairram1.mp3"},
    /*  5 */ {M, "Sound/Cissar.mp3"},
    /*  6 */ {M, "Sound/Tiaga.mp3"},
    /*  7 */ {M, "Sound/Alev.mp3"},
    /*  8 */ {M, "Sound/Storeroom.mp3"},
    /*  9 */ {M, "Sound/Elanif.mp3"},
    /* 10 */ {E, "Sound/DoorClick.wav"},
    /* 11 */ {M, "Sound/Kaastor.mp3"},
    /* 12 */ {N, nullptr},  // the opening
    /* 13 */ {M, "Sound/Geairram2.mp3"},
    /* 14 */ {M, "Sound/CreditsNokey.mp3"},
    /* 15 */ {M, "Sound/FinalKey.mp3"},
    /* 16 */ {M, "Sound/FinalNokey.mp3"},
    /* 17 */ {M, "Sound/Amerak.mp3"},
    /* 18 */ {M, "Sound/NoirasJournal.mp3"},
    /* 19 */ {M, "Sound/FinalJournal.mp3"},
    /* 20 */ {M, "Sound/Launcher.mp3"},
    /* 21 */ {E, "Sound/PageTurn.wav"},
    /* 22 */ {E, "Sound/DoorClose.wav"},
}};
}  // namespace

SoundEntry LookUpSound(std::int16_t number) {
    if (number < 0 || number >= static_cast<int>(kSounds.size())) return {};
    return kSounds[static_cast<std::size_t>(number)];
}

bool IsEffectNumber(std::int16_t number) {
    return number == 1 || number == 10 || number == 21 || number == 22;
}

}  // namespace vaskar
