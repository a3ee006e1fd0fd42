#include "music.h"

#include <cmath>

#include "ambience.h"
#include "arrangement.h"
#include "fluid_render.h"
#include "random.h"

namespace vaskar::tonegen {

void lay_ambience(Stereo& music, const PieceScore& piece, const std::filesystem::path& soundfont) {
    if (piece.ambience.empty()) {
        return;
    }
    const double music_lufs = measure_loudness(music).integrated_lufs;
    std::uint64_t seed = tools::hash_text(piece.file_name, 0x5eed);
    for (const auto& bed : piece.ambience) {
        const Stereo layer = render_ambience(bed.kind, music.seconds(), soundfont, seed++);
        const double layer_lufs = measure_loudness(layer).integrated_lufs;
        if (!std::isfinite(layer_lufs)) {
            continue;
        }
        const auto gain = static_cast<float>(std::pow(10.0, (music_lufs + bed.level_db - layer_lufs) / 20));
        for (std::size_t i = 0; i < music.samples.size(); ++i) {
            music.samples[i] += layer.samples[i] * gain;
        }
    }
}

Stereo render_piece(const std::filesystem::path& soundfont, const MusicBook& book, const PieceScore& piece) {
    const Arrangement arrangement = arrange(book, piece);
    const Stereo rendered = render_arrangement(soundfont, arrangement, {piece.room, piece.reverb_level}, ring_seconds);
    Stereo loop = fold_into_loop(rendered, frames_for(arrangement.seconds));
    lay_ambience(loop, piece, soundfont);
    master_to(loop, music_loudness, true);
    return loop;
}

}  // namespace vaskar::tonegen
