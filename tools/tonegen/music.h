// A piece of music from its score: arranged, played through the SoundFont,
// folded into a seamless loop, laid over its place's ambience and brought to
// the game's loudness.
#pragma once

#include <filesystem>

#include "tools/tonegen/loudness.h"
#include "tools/tonegen/score.h"
#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

// Every piece sits at -16 LUFS, its true peak under -1 dBTP.
constexpr LoudnessTarget kMusicLoudness{-16.0, -1.8};

// How long reverb and releases are let ring past the loop's end before
// they are folded into its beginning.
constexpr double kRingSeconds = 8.0;

// Mixes each of the piece's ambience beds under the music at its loudness
// against the music's.
void LayAmbience(Stereo& music, const PieceScore& piece, const std::filesystem::path& soundfont);

Stereo RenderPiece(const std::filesystem::path& soundfont, const MusicBook& book, const PieceScore& piece);

}  // namespace vaskar::tonegen
