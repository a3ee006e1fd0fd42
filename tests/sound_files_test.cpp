// The sound files the build writes, as the game's player hears them: each
// decodes with the game's own players to its expected length, sits at its
// loudness under the true-peak ceiling without clipping, a music loop's seam
// is no harder a step than the piece takes inside itself, and the player
// starts each turn of a loop on the sample after the last. The report's measures
// are bounded piece by piece: the seam's level and texture, the ages'
// lengths, and the lead's rests in the still places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <ebur128.h>

#include <fstream>
#include <iterator>

#include "media/sound_sources.h"
#include "tools/common/sound_list.h"
#include "tools/tonegen/arrangement.h"
#include "tools/tonegen/report.h"
#include "tools/tonegen/score.h"
#include "tools/tonegen/sound_file.h"
#include "tools/tonegen/sound_set.h"

namespace {

namespace fs = std::filesystem;

constexpr int rate = 44100;

struct StateFree {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

struct Measured {
    double lufs = 0;
    double truePeakDbtp = 0;
    float samplePeak = 0;
};

Measured Measure(const std::vector<float>& samples) {
    std::unique_ptr<ebur128_state, StateFree> state(ebur128_init(2, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
    ebur128_add_frames_float(state.get(), samples.data(), samples.size() / 2);
    Measured m;
    ebur128_loudness_global(state.get(), &m.lufs);
    double peak = 0;
    for (unsigned channel = 0; channel < 2; ++channel) {
        double value = 0;
        ebur128_true_peak(state.get(), channel, &value);
        peak = std::max(peak, value);
    }
    m.truePeakDbtp = 20 * std::log10(peak);
    for (const float s : samples) {
        m.samplePeak = std::max(m.samplePeak, std::abs(s));
    }
    return m;
}

// Every sample of a player that does not loop, as 16-bit stereo at 44.1 kHz.
std::vector<std::int16_t> ReadToTheEnd(vaskar::SoundSource& source) {
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> block(2 * 4096);
    for (std::size_t frames = 0; (frames = source.Read(block)) > 0;) {
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * frames));
    }
    return samples;
}

// The game's own player for a sound file, as the game picks it.
std::unique_ptr<vaskar::SoundSource> OpenPlayer(const fs::path& path, bool loop) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto opened = vaskar::OpenSoundSource(path, bytes, loop);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        ADD_FAILURE() << path << ": " << *problem;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<vaskar::SoundSource>>(opened));
}

class SoundFiles : public ::testing::Test {
protected:
    static std::vector<vaskar::tonegen::SoundRecipe> recipes() {
        static const auto book = vaskar::tonegen::ReadMusicBook(VASKAR_MUSIC_BOOK);
        return vaskar::tonegen::ListedRecipes(vaskar::tools::ReadSoundList(VASKAR_SOUND_LIST), "sounds.txt", book);
    }

    // The decoded samples as the game plays them, interleaved stereo floats at 44.1 kHz.
    static std::vector<float> decode(const fs::path& path) {
        std::vector<std::int16_t> samples;
        if (const auto source = OpenPlayer(path, false)) samples = ReadToTheEnd(*source);
        std::vector<float> floats(samples.size());
        std::transform(samples.begin(), samples.end(), floats.begin(), [](std::int16_t s) { return s / 32768.0F; });
        return floats;
    }
};

TEST_F(SoundFiles, EverySoundOfTheTableIsThere) {
    for (const auto& listed : vaskar::tools::ReadSoundList(VASKAR_SOUND_LIST)) {
        if (listed.player != vaskar::tools::SoundPlayer::None) {
            const fs::path file = fs::path(VASKAR_SOUND_DIR) / listed.fileName;
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            EXPECT_GT(fs::file_size(file), 10000u) << file;
        }
    }
}

TEST_F(SoundFiles, EachDecodesToItsLength) {
    for (const auto& recipe : recipes()) {
        SCOPED_TRACE(recipe.fileName);
        const fs::path file = fs::path(VASKAR_SOUND_DIR) / recipe.fileName;
        if (recipe.player == vaskar::tools::SoundPlayer::Music) {
            EXPECT_EQ(file.extension(), ".mp3");
        }
        const auto samples = decode(file);
        EXPECT_NEAR(static_cast<double>(samples.size()) / 2 / rate, recipe.seconds, 0.1);
    }
}

TEST_F(SoundFiles, MusicSitsAtOneLoudnessUnderTheCeiling) {
    for (const auto& recipe : recipes()) {
        SCOPED_TRACE(recipe.fileName);
        const auto samples = decode(fs::path(VASKAR_SOUND_DIR) / recipe.fileName);
        ASSERT_FALSE(samples.empty());
        const Measured m = Measure(samples);
        std::cout << recipe.fileName << ": " << m.lufs << " LUFS, " << m.truePeakDbtp << " dBTP\n";
        EXPECT_LE(m.truePeakDbtp, -1.0);
        EXPECT_LT(m.samplePeak, 0.99F) << "no clipping";
        if (recipe.player == vaskar::tools::SoundPlayer::Music) {
            EXPECT_NEAR(m.lufs, -16.0, 1.0);
        } else {
            // Effects sit a little under the music, never over it.
            EXPECT_LE(m.lufs, -16.0);
            EXPECT_GE(m.lufs, -30.0);
        }
    }
}

TEST_F(SoundFiles, MusicLoopsWithoutASeam) {
    for (const auto& recipe : recipes()) {
        if (recipe.player != vaskar::tools::SoundPlayer::Music) {
            continue;
        }
        SCOPED_TRACE(recipe.fileName);
        const auto samples = decode(fs::path(VASKAR_SOUND_DIR) / recipe.fileName);
        ASSERT_GT(samples.size(), 4u);
        for (std::size_t channel = 0; channel < 2; ++channel) {
            float largest = 0;
            for (std::size_t i = channel + 2; i < samples.size(); i += 2) {
                largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));
            }
            const float seam = std::abs(samples[channel] - samples[samples.size() - 2 + channel]);
            EXPECT_LE(seam, largest) << "channel " << channel;
            EXPECT_GT(largest, 0.0F);
        }
    }
}

// The player itself: a looping piece goes on from its last sample to its
// first, with nothing dropped or put between them.
TEST_F(SoundFiles, ThePlayerStartsEachTurnOfALoopOnItsFirstSample) {
    for (const auto& recipe : recipes()) {
        if (recipe.player != vaskar::tools::SoundPlayer::Music) continue;
        SCOPED_TRACE(recipe.fileName);
        const fs::path file = fs::path(VASKAR_SOUND_DIR) / recipe.fileName;
        const auto once = OpenPlayer(file, false);
        const auto looping = OpenPlayer(file, true);
        ASSERT_TRUE(once && looping);
        const auto turn = ReadToTheEnd(*once);
        ASSERT_GT(turn.size(), 2u * 4096);
        // Exactly the loop's whole blocks: the encoder's delay and padding are cut.
        EXPECT_EQ(turn.size() / 2 % vaskar::tonegen::kLoopBlockFrames, 0u) << turn.size() / 2 << " frames";
        // Two turns and a bit, read in blocks the size the audio device asks for.
        std::vector<std::int16_t> played(2 * turn.size() + 2 * 4096);
        for (std::size_t at = 0; at < played.size();) {
            const std::size_t size = std::min<std::size_t>(2 * 2048, played.size() - at);
            ASSERT_EQ(looping->Read(std::span(played).subspan(at, size)), size / 2);
            at += size;
        }
        for (std::size_t start : {std::size_t{0}, turn.size(), 2 * turn.size()}) {
            const auto [inPlayed, inTurn] = std::mismatch(played.begin() + static_cast<std::ptrdiff_t>(start),
                                                          played.end(), turn.begin(), turn.end());
            EXPECT_TRUE(inPlayed == played.end() || inTurn == turn.end())
                << "the turn from sample " << start << " differs at " << (inPlayed - played.begin());
        }
    }
}

// What each piece is: an age's own piece (2 to 4 minutes, in sections)
// and a still place's (the lead rests most of the time).
struct PieceKind {
    const char* file;
    bool age;
    bool still;
};

// clang-format off
constexpr PieceKind kPieceKinds[] = {
    {"Vaskar.mp3", true, true},          {"Gaelin.mp3", true, false},
    {"Geairram1.mp3", true, true},       {"Cissar.mp3", true, false},
    {"Tiaga.mp3", true, true},           {"Alev.mp3", true, false},
    {"Storeroom.mp3", true, true},       {"Elanif.mp3", true, false},
    {"Kaastor.mp3", false, true},        {"Amerak.mp3", false, true},
    {"FinalJournal.mp3", false, true},   {"Geairram2.mp3", false, false},
    {"Launcher.mp3", false, false},      {"CreditsKey.mp3", false, false},
    {"CreditsNokey.mp3", false, false},  {"FinalKey.mp3", false, false},
    {"FinalNokey.mp3", false, false},    {"NoirasJournal.mp3", false, false},
};
// clang-format on

TEST_F(SoundFiles, EveryPieceKeepsTheReportsBounds) {
    const auto book = vaskar::tonegen::ReadMusicBook(VASKAR_MUSIC_BOOK);
    std::vector<vaskar::tonegen::PieceReport> reports;
    std::size_t checked = 0;
    for (const auto& kind : kPieceKinds) {
        SCOPED_TRACE(kind.file);
        const auto piece = std::find_if(book.pieces.begin(), book.pieces.end(),
                                        [&](const auto& p) { return p.fileName == kind.file; });
        ASSERT_NE(piece, book.pieces.end());
        const vaskar::tonegen::Stereo loop{decode(fs::path(VASKAR_SOUND_DIR) / kind.file)};
        ASSERT_GT(loop.frames(), 0u);
        const auto arrangement = vaskar::tonegen::Arrange(book, *piece);
        const auto seam = vaskar::tonegen::MeasureSeam(loop, arrangement.barSeconds);
        const auto score = vaskar::tonegen::MeasureScore(arrangement);
        reports.push_back({kind.file, loop.seconds(), vaskar::tonegen::MeasureLoudness(loop), seam, score});
        ++checked;

        // The loop: no step in level or texture at the seam, no edge of
        // the encoder's above 16 kHz. Where a piece has no bed of its own,
        // next to nothing sounds up there at its bar lines; the seam is then
        // held 30 dB under full scale.
        EXPECT_LE(std::abs(seam.levelStepDb), 1.5);
        EXPECT_LE(seam.seamChangeDb, seam.barChangeDb);
        EXPECT_LE(seam.seamTrebleDb, std::max(seam.barTrebleDb + 1.0, -30.0));
        // No hole: no second falls more than 18 LU under the piece.
        for (double at = 0; at + 1 < loop.seconds(); at += 0.5) {
            const auto from = 2 * vaskar::tonegen::FramesFor(at);
            const vaskar::tonegen::Stereo second{std::vector<float>(
                loop.samples.begin() + static_cast<std::ptrdiff_t>(from),
                loop.samples.begin() + static_cast<std::ptrdiff_t>(from + 2 * vaskar::tonegen::FramesFor(1.0)))};
            ASSERT_GE(vaskar::tonegen::MeasureLoudness(second).integratedLufs, -34.0) << "at " << at << " s";
        }
        if (kind.age) {
            EXPECT_GE(loop.seconds(), 120.0);
            EXPECT_LE(loop.seconds(), 240.0);
            EXPECT_GE(piece->sections.size(), 4u) << "it develops in sections";
        }
        if (kind.still) {
            EXPECT_LE(score.leadShare, 0.40);
            EXPECT_GE(score.shortestLongRestSeconds, 10.0) << "pad-only stretches";
            EXPECT_LE(score.longestRestSeconds, 30.0);
            EXPECT_GE(score.meanChordSeconds, 1.3 * arrangement.barSeconds) << "chords held over bars";
        }
    }
    EXPECT_EQ(checked, book.pieces.size()) << "every piece has its kind";
    std::cout << vaskar::tonegen::ReportTable(reports);
}

TEST_F(SoundFiles, AllSoundsFitIn50Megabytes) {
    std::uintmax_t total = 0;
    for (const auto& listed : vaskar::tools::ReadSoundList(VASKAR_SOUND_LIST)) {
        if (listed.player != vaskar::tools::SoundPlayer::None) {
            total += fs::file_size(fs::path(VASKAR_SOUND_DIR) / listed.fileName);
        }
    }
    EXPECT_LE(total, 50u * 1000 * 1000);
}

}  // namespace
