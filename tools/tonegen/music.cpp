/*
 * Renders a score into a finished loop: the notes are arranged and played with extra time to ring,
 * the tail is folded back into the start, ambience beds are added at levels set against the music,
 * and mastering comes last because the beds change the loudness.
 */
#include "tools/tonegen/music.h"

#include <cmath>

#include "tools/common/random.h"
#include "tools/tonegen/ambience.h"
#include "tools/tonegen/arrangement.h"
#include "tools/tonegen/fluid_render.h"

namespace vaskar::tonegen {

void LayAmbience(Stereo& music, const PieceScore& piece, const std::filesystem::path& soundfont) {
    if (piece.ambience.empty()) {
        return;
    }
    const double musicLufs = MeasureLoudness(music).integratedLufs;
    std::uint64_t seed = tools::HashText(piece.fileName, 0x5eed);
    for (const auto& bed : piece.ambience) {
        const Stereo layer = RenderAmbience(bed.kind, music.seconds(), soundfont, seed++);
        const double layerLufs = MeasureLoudness(layer).integratedLufs;
        // A bed without a finite loudness gives no usable gain, so it is left out.
        if (!std::isfinite(layerLufs)) {
            continue;
        }
        // Decibels to a factor: music at -20, levelDb -12 and a layer at -26 give -6 dB, about
        // 0.5.
        const auto gain = static_cast<float>(std::pow(10.0, (musicLufs + bed.levelDb - layerLufs) / 20));
        for (std::size_t i = 0; i < music.samples.size(); ++i) {
            music.samples[i] += layer.samples[i] * gain;
        }
    }
}

Stereo RenderPiece(const std::filesystem::path& soundfont, const MusicBook& book, const PieceScore& piece) {
    const Arrangement arrangement = Arrange(book, piece);
    const Stereo rendered = RenderArrangement(soundfont, arrangement, {piece.room, piece.reverbLevel}, kRingSeconds);
    Stereo loop = FoldIntoLoop(rendered, FramesFor(arrangement.seconds));
    LayAmbience(loop, piece, soundfont);
    MasterTo(loop, kMusicLoudness, true);
    return loop;
}

}  // namespace vaskar::tonegen
