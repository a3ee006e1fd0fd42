// Sounds by number on the two players, shared by every window: music repeats
// on one player, effects play once on the other. Remembers the last music
// asked for, so that switching sound back on starts it again.
#pragma once

#include <cstdint>

namespace vaskar {

class SoundOutput;

class SoundManager {
public:
    explicit SoundManager(SoundOutput& output) : output_(output) {}

    // Plays sound `number` (a music number also becomes the current music,
    // whether or not sound is on). Numbers without a file play nothing.
    void PlaySound(std::int16_t number);
    // Switches sound off (both players halt) or on (the current music
    // starts again from its beginning).
    void ToggleSound();
    // The opening's music: the starting age's, which becomes the current
    // music also while sound is off.
    void PlayOpeningMusic();

    std::int16_t currentMusic() const { return currentMusic_; }
    bool soundOff() const { return soundOff_; }

private:
    SoundOutput& output_;
    std::int16_t currentMusic_ = 0;
    bool soundOff_ = false;
};

}  // namespace vaskar
