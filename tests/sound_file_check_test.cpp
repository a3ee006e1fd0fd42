// Sound files are checked before a decoder sees them: a WAVE's chunks must
// lie inside the file, its format must be plain, and nothing may be larger
// than the game will hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/sound_file_check.h"

namespace vaskar {
namespace {

// Builds small WAVE files in memory, sound or deliberately wrong, and checks which of them
// SoundFileProblem refuses and with what words. The Put helpers append to a growing byte vector,
// so the order of the calls is the layout of the file. Wave describes one file by its fields, and
// Bytes turns it into chunks. The answer is empty for an accepted file and otherwise holds the
// problem's text; it depends on the use as well as on the bytes.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // RIFF numbers are little-endian: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters without the terminator, so a shorter tag needs its padding space,
// as in "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The defaults describe a good file, so a case names just the field it spoils. The field order
// matters too: {1, 4000, 8, 2u << 20} fills channels, rate, bits and dataBytes by position.
struct Wave {
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 400;  // what is really there
    std::uint32_t claimedData = 0;  // what the header says; 0: the truth
    bool formatFirst = true;

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> fmt, data, out;
        PutTag(fmt, "fmt ");
        // The size of the chunk's body, without its tag and this number: 2 + 2 + 4 + 4 + 2 + 2 =
        // 16.
        Put32(fmt, 16);
        // Format 1 is plain PCM.
        Put16(fmt, 1);
        Put16(fmt, channels);
        Put32(fmt, rate);
        // Bytes per second, 44100 * 2 * 16 / 8 = 176400 by default; the next field is the bytes
        // per frame, here 4.
        Put32(fmt, rate * channels * bits / 8);
        Put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
        Put16(fmt, bits);
        PutTag(data, "data");
        // A false claim changes this number alone; the bytes present and the RIFF size below still
        // follow dataBytes.
        Put32(data, claimedData ? claimedData : dataBytes);
        data.resize(data.size() + dataBytes, 0);
        PutTag(out, "RIFF");
        // Counts what follows this field: 4 for "WAVE", 24 for the format and 408 for the data
        // make 436, in a file of 444 bytes.
        Put32(out, static_cast<std::uint32_t>(4 + fmt.size() + data.size()));
        PutTag(out, "WAVE");
        const auto& a = formatFirst ? fmt : data;
        const auto& b = formatFirst ? data : fmt;
        out.insert(out.end(), a.begin(), a.end());
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }
};

TEST(SoundFileCheck, RefusesDamagedOrOutsizedWavesAndKeepsGoodOnes) {
    const struct {
        const char* what;
        Wave wave;
        // The same 2 MiB of mono 8-bit sound at 4000 Hz is refused as an effect and accepted as
        // music. As 16-bit stereo at 44100 Hz it grows 2 * 2 * 11.025 = 44.1 times, to about 88
        // MiB.
        SoundUse use;
        const char* problem;  // nullptr: accepted
        // clang-format off
    } cases[] = {
        {"a plain effect", {}, SoundUse::Effect, nullptr},
        {"a plain piece", {}, SoundUse::Music, nullptr},
        {"mono 8-bit at 22 kHz", {1, 22050, 8}, SoundUse::Effect, nullptr},
        {"a header claiming 3.75 GB", {.claimedData = 0xF0000000u}, SoundUse::Effect, "claims more bytes"},
        {"data before its format", {.formatFirst = false}, SoundUse::Effect, "data before its format"},
        {"no channels", {.channels = 0}, SoundUse::Music, "0 channels"},
        {"a rate of 1 Hz", {.rate = 1}, SoundUse::Effect, "1 Hz"},
        {"12-bit samples", {.bits = 12}, SoundUse::Effect, "12-bit"},
        {"an effect that grows 44 times", {1, 4000, 8, 2u << 20}, SoundUse::Effect, "decodes to more than 64 MiB"},
        {"the same as music, which streams", {1, 4000, 8, 2u << 20}, SoundUse::Music, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = c.wave.Bytes();
        const auto problem = SoundFileProblem(bytes, c.use);
        if (!c.problem) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            // Stops the test before an empty result is dereferenced below.
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

TEST(SoundFileCheck, EveryCutOfAGoodWaveIsRefusedOrWhole) {
    const auto whole = Wave{}.Bytes();
    // The header takes 44 bytes, so sizes 0 to 43 cut into it, while 44 to 59 keep it whole but
    // hold at most 15 of the 400 bytes it announces.
    for (std::size_t size = 0; size < 60; ++size) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
        EXPECT_TRUE(SoundFileProblem(cut, SoundUse::Effect)) << size;
    }
}

TEST(SoundFileCheck, SizesAreBoundedByUse) {
    EXPECT_FALSE(SoundSizeProblem(5u << 20, SoundUse::Music));
    EXPECT_TRUE(SoundSizeProblem(65u << 20, SoundUse::Music));
    EXPECT_TRUE(SoundSizeProblem(9u << 20, SoundUse::Effect));
    EXPECT_TRUE(SoundSizeProblem(0, SoundUse::Music));
    // These bytes have no RIFF tag, so they are not judged as a WAVE; 2 MiB passes for music but
    // not for an effect.
    std::vector<std::uint8_t> mp3(2u << 20, 0xFF);
    EXPECT_FALSE(SoundFileProblem(mp3, SoundUse::Music));
    EXPECT_TRUE(SoundFileProblem(mp3, SoundUse::Effect)) << "a compressed effect may not be that large";
}

}  // namespace
}  // namespace vaskar
