// The desktop mixer's parts: sounds held whole, WAVE files converted to the
// mixer's format, damaged files refused, and mixing that holds its range.
#include "media/sound_sources.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar {
namespace {

// Feeds short, hand-countable sounds to the mixer's parts and checks the exact samples that come
// out. Buffers hold interleaved stereo, so their sizes count samples, while Read returns frames of
// two samples, and 0 at the end. Decoding and opening return a variant that holds either the
// result or a string with the problem, and the tests ask which one it is. Wave supplies the file
// bytes for both the decoding and the opening tests.
TEST(ClipSource, PlaysOnceOrLoops) {
    const std::vector<std::int16_t> sound = {1, -1, 2, -2, 3, -3};  // three frames
    ClipSource once(sound, false);
    // Room for four frames when the sound has three, so the read comes up short.
    std::vector<std::int16_t> out(8, 99);
    EXPECT_EQ(once.Read(out), 3u);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 6), sound);
    EXPECT_EQ(once.Read(out), 0u);

    ClipSource looping(sound, true);
    // Eight frames from a sound of three: two whole turns and two frames of a third, all within
    // one Read.
    std::vector<std::int16_t> turns(16);
    EXPECT_EQ(looping.Read(turns), 8u);
    EXPECT_EQ(turns, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 1, -1, 2, -2, 3, -3, 1, -1, 2, -2}));

    ClipSource silent({}, true);  // nothing to loop: it ends instead of spinning
    EXPECT_EQ(silent.Read(turns), 0u);
}

TEST(MixInto, AddsAndHoldsTheSumInRange) {
    struct Case {
        // The sum is what must be stored, not always the arithmetic one: 30000 + 10000 = 40000 is
        // held at 32767, while -32768 + 32767 = -1 fits as it is.
        std::int16_t into, from, sum;
    };
    for (const Case c :
         {Case{100, -30, 70}, Case{30000, 10000, 32767}, Case{-30000, -10000, -32768}, Case{-32768, 32767, -1}}) {
        std::vector<std::int16_t> into = {c.into};
        const std::vector<std::int16_t> from = {c.from};
        MixInto(into, from);
        EXPECT_EQ(into[0], c.sum) << c.into << " + " << c.from;
    }
}

TEST(MixPlayers, MixesWhatPlaysAndLetsGoOfWhatHasEnded) {
    using Samples = std::vector<std::int16_t>;
    struct Case {
        const char* what;
        std::optional<Samples> music, effect;  // nothing: no player
        bool musicLoops;
        Samples out;
        bool musicKept, effectKept;
    };
    const Case cases[] = {
        {"nothing plays", std::nullopt, std::nullopt, true, {0, 0, 0, 0, 0, 0}, false, false},
        {"music alone", Samples{1, 2, 3, 4}, std::nullopt, true, {1, 2, 3, 4, 1, 2}, true, false},
        {"a short effect over the music", Samples{1, 2}, Samples{10, 20}, true, {11, 22, 1, 2, 1, 2}, true, false},
        {"the music ends before the effect",
         Samples{1, 2},
         Samples{10, 20, 30, 40},
         false,
         {11, 22, 30, 40, 0, 0},
         false,
         false},
        {"an effect alone, ending", std::nullopt, Samples{5, 6}, true, {5, 6, 0, 0, 0, 0}, false, false},
        {"the sum held in range",
         Samples{30000, -30000},
         Samples{10000, -10000, 7, 8, 9, 10},
         true,
         {32767, -32768, 30007, -29992, 30009, -29990},
         true,
         true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SoundSource> music, effect;
        if (c.music) music = std::make_unique<ClipSource>(*c.music, c.musicLoops);
        if (c.effect) effect = std::make_unique<ClipSource>(*c.effect, false);
        Samples out(6, 99), scratch;
        std::unique_ptr<SoundSource>* const players[] = {&music, &effect};
        MixPlayers(out, players, scratch);
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(music != nullptr, c.musicKept) << c.what;
        EXPECT_EQ(effect != nullptr, c.effectKept) << c.what;
    }
}

// A RIFF WAVE file of 16-bit samples.
std::vector<std::uint8_t> Wave(int channels, int rate, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    // Appends the lowest `size` bytes of the value, low byte first, as RIFF requires.
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&](std::string_view name) {
        for (const char c : name) bytes.push_back(static_cast<std::uint8_t>(c));
    };
    const auto dataBytes = static_cast<std::uint32_t>(2 * samples.size());
    tag("RIFF");
    // The bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
    // tag and size, then the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    // Negative samples keep their two's complement bits: -10 becomes 0xFFF6 and is written as F6
    // FF.
    for (const std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
    return bytes;
}

TEST(DecodeWave, ConvertsToStereoAtTheMixersRate) {
    const auto stereo = DecodeWave(Wave(2, kMixRate, {10, -10, 20, -20}));
    // The message is evaluated on failure alone; std::get for the string would throw while the
    // variant holds samples.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int16_t>>(stereo)) << std::get<std::string>(stereo);
    EXPECT_EQ(std::get<std::vector<std::int16_t>>(stereo), (std::vector<std::int16_t>{10, -10, 20, -20}));

    // Mono at half the rate: both sides, twice the frames.
    const auto mono = DecodeWave(Wave(1, kMixRate / 2, std::vector<std::int16_t>(1000, 1000)));
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int16_t>>(mono)) << std::get<std::string>(mono);
    const auto& samples = std::get<std::vector<std::int16_t>>(mono);
    // 1000 mono frames become about 2000 stereo frames, or 4000 samples; the tolerance leaves the
    // rate conversion 8 frames either way.
    EXPECT_NEAR(static_cast<double>(samples.size()), 2.0 * 2000, 2.0 * 8);
    // An even index is a left sample, so these two are both sides of frame 500.
    EXPECT_EQ(samples[1000], samples[1001]);
}

TEST(DecodeWave, RefusesWhatIsNoWave) {
    auto cut = Wave(2, kMixRate, {1, 2, 3, 4});
    // 30 bytes end inside the format chunk, whose body runs from byte 20 to byte 36.
    cut.resize(30);
    for (const auto& bytes : {cut, std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}, std::vector<std::uint8_t>(64, 0)}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(DecodeWave(bytes)));
    }
}

TEST(Mp3Source, RefusesAFileWithNoSoundInIt) {
    // The process number keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("vaskar-no-mp3-" + std::to_string(::getpid()));
    // The last content is a bare ID3 header. Its length is given because the text holds zero
    // bytes, at which a plain literal would end.
    for (const std::string& content : {std::string(), std::string(5000, 'x'), std::string("ID3\x03\0\0\0\0\0\0", 10)}) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Open reads it; each round overwrites the last.
        std::ofstream(path, std::ios::binary) << content;
        const auto opened = Mp3Source::Open(path, true);
        EXPECT_TRUE(std::holds_alternative<std::string>(opened)) << content.size() << " bytes";
    }
    EXPECT_TRUE(std::holds_alternative<std::string>(Mp3Source::Open(path.string() + "-missing", false)));
    std::filesystem::remove(path);
}

// A WAVE is told by its bytes, whatever the file is called, and played
// whole; any other bytes are the MP3 at the path, refused when it is none.
TEST(OpenSoundSource, PicksThePlayerByTheFilesFirstBytes) {
    // No file is created here, so a player that opens can have got its sound from the bytes alone.
    const auto nowhere = std::filesystem::temp_directory_path() / ("vaskar-nowhere-" + std::to_string(::getpid()));
    auto wave = OpenSoundSource(nowhere.string() + ".mp3", Wave(2, kMixRate, {10, -10, 20, -20}), false);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SoundSource>>(wave)) << std::get<std::string>(wave);
    std::vector<std::int16_t> out(8, 7);
    EXPECT_EQ(std::get<std::unique_ptr<SoundSource>>(wave)->Read(out), 2u);
    // Two frames are delivered, and the rest of the buffer keeps its 7s: Read does not pad with
    // silence.
    EXPECT_EQ(out, (std::vector<std::int16_t>{10, -10, 20, -20, 7, 7, 7, 7}));

    auto cut = Wave(2, kMixRate, {1, 2, 3, 4});
    cut.resize(30);
    EXPECT_TRUE(std::holds_alternative<std::string>(OpenSoundSource(nowhere, cut, false))) << "a broken WAVE";
    EXPECT_TRUE(std::holds_alternative<std::string>(OpenSoundSource(nowhere, std::vector<std::uint8_t>(64, 0), true)))
        << "no WAVE, and no MP3 at the path";
}

}  // namespace
}  // namespace vaskar
