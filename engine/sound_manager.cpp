/*
 * Routes each sound number to a player through the sound table, noting the current music before
 * the sound-off check so that it stays up to date in silence.
 */
#include "engine/sound_manager.h"

#include "engine/sound_table.h"
#include "media/sound_output.h"

namespace vaskar {

void SoundManager::PlaySound(std::int16_t number) {
    if (!IsEffectNumber(number) && number != kSoundOpening) currentMusic_ = number;
    if (soundOff_) {
        if (number != kSoundOpening) output_.Halt();
        return;
    }
    const SoundEntry entry = LookUpSound(number);
    if (entry.player == SoundPlayer::Music) output_.PlayMusic(entry.file);
    if (entry.player == SoundPlayer::Effect) output_.PlayEffect(entry.file);
}

void SoundManager::ToggleSound() {
    // Flipped first, so the call below either halts both players or restarts the music.
    soundOff_ = !soundOff_;
    PlaySound(currentMusic_);
}

void SoundManager::PlayOpeningMusic() {
    if (!soundOff_) output_.PlayMusic(LookUpSound(kSoundVaskar).file);
    currentMusic_ = kSoundVaskar;
}

}  // namespace vaskar
