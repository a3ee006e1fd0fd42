// The four sound effects, stereo at 44.1 kHz. The linking shimmer, the
// door click (dry) and the boom of the stone door are played on the
// SoundFont's instruments; the page (its body of pushed air, its edge and
// its crackle) and the stone's grinding are synthesized.
#pragma once

#include <filesystem>

#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

constexpr double kLinkSoundSeconds = 2.4;
constexpr double kDoorClickSeconds = 0.6;
constexpr double kPageTurnSeconds = 0.6;
constexpr double kDoorCloseSeconds = 3.0;

Stereo RenderLinkSound(const std::filesystem::path& soundfont);  // a rising shimmer
Stereo RenderDoorClick(const std::filesystem::path& soundfont);  // a latch: two small knocks
Stereo RenderPageTurn();                                         // a page lifted, swept over, landing
Stereo RenderDoorClose(const std::filesystem::path& soundfont);  // stone grinding into a deep boom

}  // namespace vaskar::tonegen
