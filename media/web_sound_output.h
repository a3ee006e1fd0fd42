// The two players in a browser page: music streamed from Sound/ beside the
// page through an audio element, fetched only when a piece is first played,
// and effects decoded once each into Web Audio buffers. Browsers let a page
// sound only after the user's first click or key: until then the music waits
// and effects are left out. A file that cannot be fetched or decoded is left
// out too, and the game goes on.
#pragma once

#include <string>

#include "media/sound_output.h"

namespace vaskar {

class WebSoundOutput : public SoundOutput {
public:
    WebSoundOutput();
    void PlayMusic(const std::string& file) override;
    void PlayEffect(const std::string& file) override;
    void Halt() override;
};

}  // namespace vaskar
