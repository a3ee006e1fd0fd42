#include "music.h"

#include "arrangement.h"
#include "fluid_render.h"

namespace vaskar::tonegen {

Stereo render_piece(const std::filesystem::path& soundfont, const MusicBook& book, const PieceScore& piece) {
    const Arrangement arrangement = arrange(book, piece);
    const Stereo rendered = render_arrangement(soundfont, arrangement, {piece.room, piece.reverb_level}, ring_seconds);
    Stereo loop = fold_into_loop(rendered, frames_for(arrangement.seconds));
    master_to(loop, music_loudness, true);
    return loop;
}

}  // namespace vaskar::tonegen
