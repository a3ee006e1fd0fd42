/*
 * Turns the sound list and the music book into recipes, then renders and writes them on a pool of
 * threads. ListedRecipes pairs each listed file with a piece or an effect and refuses mismatches
 * before any rendering starts. WriteListedSounds then runs one task per recipe: effects are scaled
 * inside their render function and written once, while music is written, decoded again and
 * measured, and written a second time if its level has drifted.
 */
#include "tools/tonegen/sound_set.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <thread>

#include "tools/common/source_lines.h"
#include "tools/common/worker_pool.h"
#include "tools/tonegen/effects.h"
#include "tools/tonegen/loudness.h"
#include "tools/tonegen/music.h"
#include "tools/tonegen/sound_file.h"

namespace vaskar::tonegen {

namespace {

// Effects sit a little under the music: short sounds at -16 LUFS would
// jump out of it.
constexpr LoudnessTarget kEffectLoudness{-19.0, -1.8};

using EffectRender = Stereo (*)(const std::filesystem::path&);

struct EffectRecipe {
    double seconds;
    EffectRender render;
};

// Built on the first call and kept for the life of the program, so iterators into it stay valid.
// The lambda gives RenderPageTurn, which takes no SoundFont, the signature the table needs.
const std::map<std::string, EffectRecipe, std::less<>>& EffectRecipes() {
    static const std::map<std::string, EffectRecipe, std::less<>> all = {
        {"LinkSound.wav", {kLinkSoundSeconds, RenderLinkSound}},
        {"DoorClick.wav", {kDoorClickSeconds, RenderDoorClick}},
        {"PageTurn.wav", {kPageTurnSeconds, [](const std::filesystem::path&) { return RenderPageTurn(); }}},
        {"DoorClose.wav", {kDoorCloseSeconds, RenderDoorClose}},
    };
    return all;
}

}  // namespace

std::vector<SoundRecipe> ListedRecipes(const std::vector<tools::ListedSound>& list, const std::string& source,
                                       const MusicBook& book) {
    std::vector<SoundRecipe> recipes;
    for (const auto& listed : list) {
        if (listed.player == tools::SoundPlayer::None) {
            continue;
        }
        SoundRecipe recipe{listed.fileName, tools::SoundPlayer::Music, 0, {}};
        // The book is asked first, so a piece wins over an effect of the same file name.
        const auto piece = std::find_if(book.pieces.begin(), book.pieces.end(),
                                        [&](const PieceScore& p) { return p.fileName == listed.fileName; });
        const auto effect = EffectRecipes().find(listed.fileName);
        if (piece != book.pieces.end()) {
            recipe.seconds = PieceSeconds(book, *piece);
            // The score is copied but the book is held by reference, so a recipe must not be
            // rendered after its book is gone.
            recipe.render = [&book, score = *piece](const std::filesystem::path& soundfont) {
                return RenderPiece(soundfont, book, score);
            };
        } else if (effect != EffectRecipes().end()) {
            recipe.player = tools::SoundPlayer::Effect;
            recipe.seconds = effect->second.seconds;
            recipe.render = [render = effect->second.render](const std::filesystem::path& soundfont) {
                Stereo sound = render(soundfont);
                ScaleTo(sound, kEffectLoudness);
                return sound;
            };
        } else {
            throw tools::ParseError(source, listed.line, "tonegen has no sound for " + listed.fileName);
        }
        // The player follows from where the recipe was found, and the list has to agree, since it
        // also decides how the file is written.
        if (recipe.player != listed.player) {
            const bool music = recipe.player == tools::SoundPlayer::Music;
            throw tools::ParseError(source, listed.line,
                                    listed.fileName + " is made as " + (music ? "music" : "an effect") +
                                        ", but listed for the " + (music ? "effect" : "music") + " player");
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

void WriteListedSounds(const SoundSources& sources, const std::filesystem::path& outDir, unsigned threads) {
    // Everything is read and checked before the first file is written.
    const MusicBook book = ReadMusicBook(sources.musicBook);
    auto recipes = ListedRecipes(tools::ReadSoundList(sources.list), sources.list.string(), book);
    if (!std::filesystem::is_regular_file(sources.soundfont)) {
        throw std::runtime_error(sources.soundfont.string() + ": no such SoundFont");
    }
    // Comes after the checks, so a faulty source does not even leave a new directory behind.
    std::filesystem::create_directories(outDir);
    // The longest first, so the threads finish together.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const SoundRecipe& a, const SoundRecipe& b) { return a.seconds > b.seconds; });
    // The tasks share these locals by reference, and each one touches only its own recipe and
    // output path. The locals must therefore outlive the whole run.
    const auto failures = tools::RunTasks(
        recipes.size(), std::max(1U, threads),
        [&](std::size_t i) {
            const auto path = outDir / recipes[i].fileName;
            Stereo sound = recipes[i].render(sources.soundfont);
            const bool music = recipes[i].player == tools::SoundPlayer::Music;
            if (!music) {
                WriteSound(path, sound);
            } else {
                WriteLoop(path, sound);
                // The MP3 encoder takes a little of the level away: hear
                // the file as the game will, and make up the difference.
                const double lost = kMusicLoudness.lufs - MeasureLoudness(ReadSound(path)).integratedLufs;
                // Differences up to 0.1 either way are left alone. The correction starts from the
                // rendered `sound`, not the decoded file, so encoding losses do not pile up. It is
                // made once and not measured again.
                if (std::abs(lost) > 0.1) {
                    MasterTo(sound, {kMusicLoudness.lufs + lost, kMusicLoudness.ceilingDbtp}, true);
                    WriteLoop(path, sound);
                }
            }
        },
        tools::OnFailure::StartNoMore);
    // Only the first failure is passed on; files committed before it stay in place.
    if (!failures.empty()) {
        throw std::runtime_error(failures.front().what);
    }
}

}  // namespace vaskar::tonegen
