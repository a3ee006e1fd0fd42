// The game's two players: music that repeats without end, and effects that
// play once, both at the same time. Files are named as the sound table names
// them, relative to the game's data ("Sound/Vaskar.mp3").
#pragma once

#include <string>

namespace vaskar {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Replaces whatever the music player held and starts the file, looping.
    virtual void PlayMusic(const std::string& file) = 0;
    // Replaces whatever the effects player held and plays the file once.
    virtual void PlayEffect(const std::string& file) = 0;
    // Halts the effects player, then the music player.
    virtual void Halt() = 0;
};

// Plays nothing; for machines without audio.
class SilentSoundOutput : public SoundOutput {
public:
    void PlayMusic(const std::string&) override {}
    void PlayEffect(const std::string&) override {}
    void Halt() override {}
};

}  // namespace vaskar
