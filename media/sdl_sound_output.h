// The two players on SDL's audio device: MP3s decoded as they play, WAVE
// files held whole, mixed on SDL's audio thread. Without an audio device, or
// for a file that is missing or unreadable, it stays silent and the game goes
// on. Halting both players closes the device until the next sound.
#pragma once

#include <memory>
#include <string>

#include "media/sound_output.h"

namespace vaskar {

class SdlSoundOutput : public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    bool Open() const { return open_; }
    void PlayMusic(const std::string& file) override;
    void PlayEffect(const std::string& file) override;
    void Halt() override;

    struct Players;

private:
    bool DeviceReady();        // opens the device again after a halt
    bool open_ = false;        // a device was found at start-up
    bool deviceOpen_ = false;  // and is open now
    std::unique_ptr<Players> players_;
};

}  // namespace vaskar
