#include "sound_set.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <thread>

#include "effects.h"
#include "loudness.h"
#include "music.h"
#include "sound_file.h"
#include "source_lines.h"
#include "worker_pool.h"

namespace vaskar::tonegen {

namespace {

// Effects sit a little under the music: short sounds at -16 LUFS would
// jump out of it.
constexpr LoudnessTarget effect_loudness{-19.0, -1.8};

using EffectRender = Stereo (*)(const std::filesystem::path&);

struct EffectRecipe {
    double seconds;
    EffectRender render;
};

const std::map<std::string, EffectRecipe, std::less<>>& effect_recipes() {
    static const std::map<std::string, EffectRecipe, std::less<>> all = {
        {"LinkSound.wav", {link_sound_seconds, render_link_sound}},
        {"DoorClick.wav", {door_click_seconds, render_door_click}},
        {"PageTurn.wav", {page_turn_seconds, [](const std::filesystem::path&) { return render_page_turn(); }}},
        {"DoorClose.wav", {door_close_seconds, render_door_close}},
    };
    return all;
}

}  // namespace

std::vector<SoundRecipe> listed_recipes(const std::vector<tools::ListedSound>& list, const std::string& source,
                                        const MusicBook& book) {
    std::vector<SoundRecipe> recipes;
    for (const auto& listed : list) {
        if (listed.player == tools::SoundPlayer::None) {
            continue;
        }
        SoundRecipe recipe{listed.file_name, tools::SoundPlayer::Music, 0, {}};
        const auto piece = std::find_if(book.pieces.begin(), book.pieces.end(),
                                        [&](const PieceScore& p) { return p.file_name == listed.file_name; });
        const auto effect = effect_recipes().find(listed.file_name);
        if (piece != book.pieces.end()) {
            recipe.seconds = piece_seconds(book, *piece);
            recipe.render = [&book, score = *piece](const std::filesystem::path& soundfont) {
                return render_piece(soundfont, book, score);
            };
        } else if (effect != effect_recipes().end()) {
            recipe.player = tools::SoundPlayer::Effect;
            recipe.seconds = effect->second.seconds;
            recipe.render = [render = effect->second.render](const std::filesystem::path& soundfont) {
                Stereo sound = render(soundfont);
                scale_to(sound, effect_loudness);
                return sound;
            };
        } else {
            throw tools::ParseError(source, listed.line, "tonegen has no sound for " + listed.file_name);
        }
        if (recipe.player != listed.player) {
            const bool music = recipe.player == tools::SoundPlayer::Music;
            throw tools::ParseError(source, listed.line,
                                    listed.file_name + " is made as " + (music ? "music" : "an effect") +
                                        ", but listed for the " + (music ? "effect" : "music") + " player");
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

void write_listed_sounds(const SoundSources& sources, const std::filesystem::path& out_dir, unsigned threads) {
    // Everything is read and checked before the first file is written.
    const MusicBook book = read_music_book(sources.music_book);
    auto recipes = listed_recipes(tools::read_sound_list(sources.list), sources.list.string(), book);
    if (!std::filesystem::is_regular_file(sources.soundfont)) {
        throw std::runtime_error(sources.soundfont.string() + ": no such SoundFont");
    }
    std::filesystem::create_directories(out_dir);
    // The longest first, so the threads finish together.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const SoundRecipe& a, const SoundRecipe& b) { return a.seconds > b.seconds; });
    const auto failures = tools::run_tasks(recipes.size(), std::max(1U, threads), [&](std::size_t i) {
        const auto path = out_dir / recipes[i].file_name;
        Stereo sound = recipes[i].render(sources.soundfont);
        const bool music = recipes[i].player == tools::SoundPlayer::Music;
        if (!music) {
            write_sound(path, sound);
        } else {
            write_loop(path, sound);
            // The MP3 encoder takes a little of the level away: hear
            // the file as the game will, and make up the difference.
            const double lost = music_loudness.lufs - measure_loudness(read_sound(path)).integrated_lufs;
            if (std::abs(lost) > 0.1) {
                master_to(sound, {music_loudness.lufs + lost, music_loudness.ceiling_dbtp}, true);
                write_loop(path, sound);
            }
        }
    }, tools::OnFailure::StartNoMore);
    if (!failures.empty()) {
        throw std::runtime_error(failures.front().what);
    }
}

}  // namespace vaskar::tonegen
