#include "engine/sound_table.h"

#include <iterator>
#include <string_view>

namespace vaskar {

namespace {

// One entry a number, in order from 0, written from resources/sounds.txt
// (the list tonegen writes its files from).
constexpr SoundEntry kSounds[] = {
#include "engine/sound_list.inc"
};

// The engine shows the opening's picture on number 12 and plays nothing.
static_assert(kSounds[kSoundOpening].player == SoundPlayer::None && kSounds[kSoundOpening].file == nullptr,
              "the opening is no file");

}  // namespace

SoundEntry LookUpSound(std::int16_t number) {
    if (number < 0 || number >= static_cast<int>(std::size(kSounds))) return {};
    return kSounds[number];
}

bool IsEffectNumber(std::int16_t number) { return LookUpSound(number).player == SoundPlayer::Effect; }

}  // namespace vaskar
