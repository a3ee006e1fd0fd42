// The players of the headless backend: they play nothing and report what
// they were given ("music Sound/Vaskar.mp3", "effect ...", "halt").
#pragma once

#include <functional>
#include <string>

#include "media/sound_output.h"

namespace vaskar {

class RecordingSoundOutput : public SoundOutput {
public:
    std::function<void(const std::string&)> trace;
    std::string music;   // file of the music player, empty when halted
    std::string effect;  // file of the effects player, empty when halted

    void PlayMusic(const std::string& file) override {
        music = file;
        Emit("music " + file);
    }
    void PlayEffect(const std::string& file) override {
        effect = file;
        Emit("effect " + file);
    }
    void Halt() override {
        music.clear();
        effect.clear();
        Emit("halt");
    }

private:
    void Emit(const std::string& line) {
        if (trace) trace(line);
    }
};

}  // namespace vaskar
