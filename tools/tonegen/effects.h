// The four sound effects, stereo at 44.1 kHz. The linking shimmer, the
// door click (dry) and the boom of the stone door are played on the
// SoundFont's instruments; the page (its body of pushed air, its edge and
// its crackle) and the stone's grinding are synthesized.
#pragma once

#include <filesystem>

#include "stereo.h"

namespace vaskar::tonegen {

constexpr double link_sound_seconds = 2.4;
constexpr double door_click_seconds = 0.6;
constexpr double page_turn_seconds = 0.6;
constexpr double door_close_seconds = 3.0;

Stereo render_link_sound(const std::filesystem::path& soundfont);   // a rising shimmer
Stereo render_door_click(const std::filesystem::path& soundfont);   // a latch: two small knocks
Stereo render_page_turn();                                           // a page lifted, swept over, landing
Stereo render_door_close(const std::filesystem::path& soundfont);   // stone grinding into a deep boom

}  // namespace vaskar::tonegen
