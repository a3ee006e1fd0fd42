// Sounds by number on the two players, the player's sound switch, and the
// opening of a new game (number 12).
#include "engine/game.h"
#include "engine/game_window.h"
#include "engine/sound_table.h"
#include "media/sound_output.h"

namespace vaskar {

void GameWindow::LoadSound(std::int16_t intSound) {
    if (!IsEffectNumber(intSound) && intSound != kSoundOpening) currentMusic = intSound;
    SoundOutput& sound = game_.sound();
    if (soundOff == kTrue && intSound != kSoundOpening) {
        sound.Halt();
        return;
    }
    if (intSound == kSoundOpening) {
        // The intro picture with the starting age's music; the first scene
        // follows when the opening timer runs out. Events run meanwhile.
        imgIntro.visible = true;
        form.BringToFront(imgIntro);
        if (soundOff == 0) sound.PlayMusic(LookUpSound(kSoundVaskar).file);
        currentMusic = kSoundVaskar;
        openingTimer_.SetEnabled(true);
        return;
    }
    const SoundEntry entry = LookUpSound(intSound);
    if (entry.player == SoundPlayer::Music) sound.PlayMusic(entry.file);
    if (entry.player == SoundPlayer::Effect) sound.PlayEffect(entry.file);
}

void GameWindow::EndOpening() {
    openingTimer_.SetEnabled(false);
    imgIntro.visible = false;
    imgWereld.visible = true;
    imgWereld.enabled = true;
    ShowNode(0);
}

void GameWindow::ChangeSound() {
    soundOff = static_cast<std::int16_t>(~soundOff);
    LoadSound(currentMusic);
}

}  // namespace vaskar
