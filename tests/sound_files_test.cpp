// The sound files the build writes, as the game's player hears them: each
// decodes with SDL2_mixer to its expected length, sits at its loudness under
// the true-peak ceiling without clipping, and a music loop's seam is no
// harder a step than the piece takes inside itself.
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
#include <SDL_mixer.h>
#include <ebur128.h>

#include "tools/tonegen/score.h"
#include "tools/common/sound_list.h"
#include "tools/tonegen/sound_set.h"

namespace {

namespace fs = std::filesystem;

constexpr int rate = 44100;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct StateFree {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

struct Measured {
    double lufs = 0;
    double true_peak_dbtp = 0;
    float sample_peak = 0;
};

Measured measure(const std::vector<float>& samples) {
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
    m.true_peak_dbtp = 20 * std::log10(peak);
    for (const float s : samples) {
        m.sample_peak = std::max(m.sample_peak, std::abs(s));
    }
    return m;
}

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(rate, AUDIO_F32SYS, 2, 2048), 0) << Mix_GetError();
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(frequency, rate);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, 2);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static std::vector<vaskar::tonegen::SoundRecipe> recipes() {
        static const auto book = vaskar::tonegen::read_music_book(VASKAR_MUSIC_BOOK);
        return vaskar::tonegen::listed_recipes(vaskar::tools::read_sound_list(VASKAR_SOUND_LIST), "sounds.txt", book);
    }

    // The decoded samples, interleaved stereo floats at 44.1 kHz.
    static std::vector<float> decode(const fs::path& path) {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            ADD_FAILURE() << path << ": " << Mix_GetError();
            return {};
        }
        const auto* data = reinterpret_cast<const float*>(chunk->abuf);
        return std::vector<float>(data, data + chunk->alen / sizeof(float));
    }
};

TEST_F(SoundFiles, EverySoundOfTheTableIsThere) {
    for (const auto& listed : vaskar::tools::read_sound_list(VASKAR_SOUND_LIST)) {
        if (listed.player != vaskar::tools::SoundPlayer::None) {
            const fs::path file = fs::path(VASKAR_SOUND_DIR) / listed.file_name;
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            EXPECT_GT(fs::file_size(file), 10000u) << file;
        }
    }
}

TEST_F(SoundFiles, EachDecodesToItsLength) {
    for (const auto& recipe : recipes()) {
        SCOPED_TRACE(recipe.file_name);
        const fs::path file = fs::path(VASKAR_SOUND_DIR) / recipe.file_name;
        if (recipe.player == vaskar::tools::SoundPlayer::Music) {
            std::unique_ptr<Mix_Music, MusicFree> music(Mix_LoadMUS(file.c_str()));
            ASSERT_TRUE(music) << Mix_GetError();
            EXPECT_EQ(Mix_GetMusicType(music.get()), MUS_MP3);
            EXPECT_NEAR(Mix_MusicDuration(music.get()), recipe.seconds, 0.1);
        }
        const auto samples = decode(file);
        EXPECT_NEAR(static_cast<double>(samples.size()) / 2 / rate, recipe.seconds, 0.1);
    }
}

TEST_F(SoundFiles, MusicSitsAtOneLoudnessUnderTheCeiling) {
    for (const auto& recipe : recipes()) {
        SCOPED_TRACE(recipe.file_name);
        const auto samples = decode(fs::path(VASKAR_SOUND_DIR) / recipe.file_name);
        ASSERT_FALSE(samples.empty());
        const Measured m = measure(samples);
        std::cout << recipe.file_name << ": " << m.lufs << " LUFS, " << m.true_peak_dbtp << " dBTP\n";
        EXPECT_LE(m.true_peak_dbtp, -1.0);
        EXPECT_LT(m.sample_peak, 0.99F) << "no clipping";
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
        SCOPED_TRACE(recipe.file_name);
        const auto samples = decode(fs::path(VASKAR_SOUND_DIR) / recipe.file_name);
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

}  // namespace
