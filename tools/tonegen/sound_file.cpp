/*
 * Encodes stereo buffers as WAV or MP3 through libsndfile and decodes files back to stereo. Both
 * writers encode into the temporary path of a PendingFile and commit last, so an exception on the
 * way skips the commit. An MP3 loop takes one step more: the finished temporary file is reopened
 * as raw bytes and the LAME tag in its first frame is patched, so that a gapless decoder drops the
 * extra music placed around the loop.
 */
#include "tools/tonegen/sound_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sndfile.h>

#include "tools/common/atomic_file.h"

namespace vaskar::tonegen {

namespace {

// Closes the handle when a scope is left by an exception or by ReadSound returning. The result of
// sf_close is dropped here, which is why Encode closes a finished file itself.
struct SoundFileClose {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileClose>;

// The extension is compared exactly, case included, so ".MP3" is refused.
int FormatFor(const std::filesystem::path& path) {
    const auto extension = path.extension().string();
    if (extension == ".wav") {
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    if (extension == ".mp3") {
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    throw std::runtime_error(path.string() + ": unknown sound format '" + extension + "'");
}

// Encodes `sound` into the file at `path` (its format by the extension).
void Encode(const std::filesystem::path& path, const std::filesystem::path& filePath, const Stereo& sound) {
    SF_INFO info{};
    info.samplerate = kStereoRate;
    info.channels = 2;
    info.format = FormatFor(path);
    if (!sf_format_check(&info)) {
        throw std::runtime_error(path.string() + ": this libsndfile cannot write the format");
    }
    {
        SoundFileHandle file(sf_open(filePath.c_str(), SFM_WRITE, &info));
        if (!file) {
            // With no handle to ask, a null argument makes libsndfile report why the open failed.
            throw std::runtime_error(filePath.string() + ": " + sf_strerror(nullptr));
        }
        // These settings have to reach the encoder before the first samples do. The level works
        // out as 160 / 288, about 0.556.
        if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
            // A constant bit rate keeps the files small and alike.
            int mode = SF_BITRATE_MODE_CONSTANT;
            sf_command(file.get(), SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
            // libsndfile maps 0..1 onto 320..32 kbit/s: this is 160.
            double level = (320.0 - 160.0) / (320.0 - 32.0);
            sf_command(file.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
        }
        // Samples are only nominally within [-1, 1], and an overshoot could wrap round when
        // converted to 16-bit PCM. The clamping needs a copy because `sound` is const.
        std::vector<float> clipped(sound.samples.size());
        std::transform(sound.samples.begin(), sound.samples.end(), clipped.begin(),
                       [](float s) { return std::clamp(s, -1.0F, 1.0F); });
        const auto count = static_cast<sf_count_t>(sound.frames());
        if (sf_writef_float(file.get(), clipped.data(), count) != count) {
            throw std::runtime_error(filePath.string() + ": write failed: " + sf_strerror(file.get()));
        }
        // release() gives up ownership first, so the handle does not close the file a second time.
        // Closing explicitly brings out errors in what libsndfile writes only at the end.
        if (sf_close(file.release()) != 0) {
            throw std::runtime_error(filePath.string() + ": could not be finished");
        }
    }
}

// CRC-16 as the LAME tag keeps it (polynomial 0x8005, reflected, from 0).
std::uint16_t LameCrc(const unsigned char* data, std::size_t size) {
    // 0xA001 is 0x8005 with its bits reversed, matching the shift to the right. A single byte 0x01
    // gives 0xC0C1.
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001U)
                                  : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

// Widens the encoder delay and padding the LAME tag of the file's first
// frame (an MPEG-1 stereo "Info" frame) records by `extra` frames each.
void WidenGaplessEdges(const std::filesystem::path& filePath, std::size_t extra) {
    std::ifstream in(filePath, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    constexpr std::size_t info = 36;          // after the header and the stereo side information
    constexpr std::size_t lame = info + 120;  // after the Info tag's fields and table
    constexpr std::size_t kTagCrc = 190;
    auto TextAt = [&](std::size_t at, std::string_view text) {
        return bytes.size() > at + text.size() &&
               std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // 192 bytes cover the indexes used below, the last being the second checksum byte at 191.
    // "Info" and "Xing" head the same layout, so either will do. Anything in front of the first
    // frame, such as an ID3 tag, fails this test.
    if (bytes.size() < 192 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0 ||
        !(TextAt(info, "Info") || TextAt(info, "Xing")) || !TextAt(lame, "LAME")) {
        throw std::runtime_error(filePath.string() + ": the encoder wrote no LAME tag to mark the loop's edges");
    }
    const std::size_t field = lame + 21;
    // Three bytes hold two 12-bit numbers, the delay first. For example, 24 03 E8 is a delay of
    // 576 and a padding of 1000; widened by 1152 they become 1728 and 2152, stored as 6C 08 68.
    const std::uint32_t packed = (static_cast<std::uint32_t>(bytes[field]) << 16) |
                                 (static_cast<std::uint32_t>(bytes[field + 1]) << 8) | bytes[field + 2];
    const std::size_t delay = (packed >> 12) + extra;
    const std::size_t padding = (packed & 0xFFFU) + extra;
    if (delay > 0xFFF || padding > 0xFFF) {
        throw std::runtime_error(filePath.string() + ": the loop's edges do not fit the LAME tag");
    }
    bytes[field] = static_cast<unsigned char>(delay >> 4);
    bytes[field + 1] = static_cast<unsigned char>(((delay & 0xFU) << 4) | (padding >> 8));
    bytes[field + 2] = static_cast<unsigned char>(padding & 0xFFU);
    // The checksum covers the 190 bytes before it, delay and padding among them, so it is computed
    // after they change. It is stored high byte first.
    const std::uint16_t crc = LameCrc(bytes.data(), kTagCrc);
    bytes[kTagCrc] = static_cast<unsigned char>(crc >> 8);
    bytes[kTagCrc + 1] = static_cast<unsigned char>(crc & 0xFFU);
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(filePath.string() + ": could not mark the loop's edges");
    }
}

}  // namespace

void WriteSound(const std::filesystem::path& path, const Stereo& sound) {
    tools::PendingFile pending(path);
    Encode(path, pending.TempPath(), sound);
    pending.Commit();
}

void WriteLoop(const std::filesystem::path& path, const Stereo& loop) {
    if (path.extension() != ".mp3") {
        WriteSound(path, loop);
        return;
    }
    const std::size_t frames = loop.frames();
    // A loop shorter than the context gets one whole copy of itself on each side. With frames
    // ABCDE and a context of 2, the encoder is given DE ABCDE AB.
    const std::size_t context = std::min(kLoopContextFrames, frames);
    Stereo wrapped;
    wrapped.samples.reserve(2 * (frames + 2 * context));
    wrapped.samples.insert(wrapped.samples.end(), loop.samples.end() - static_cast<std::ptrdiff_t>(2 * context),
                           loop.samples.end());
    wrapped.samples.insert(wrapped.samples.end(), loop.samples.begin(), loop.samples.end());
    wrapped.samples.insert(wrapped.samples.end(), loop.samples.begin(),
                           loop.samples.begin() + static_cast<std::ptrdiff_t>(2 * context));
    tools::PendingFile pending(path);
    Encode(path, pending.TempPath(), wrapped);
    // Needs the same count that was added at each end, or the decoded loop would be too long or
    // too short. It works on the temporary file, so the tag is right before the file appears.
    WidenGaplessEdges(pending.TempPath(), context);
    pending.Commit();
}

Stereo ReadSound(const std::filesystem::path& path) {
    SF_INFO info{};
    SoundFileHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels < 1 || info.channels > 2) {
        throw std::runtime_error(path.string() + ": cannot be read back: " + sf_strerror(file.get()));
    }
    std::vector<float> read(static_cast<std::size_t>(info.frames * info.channels));
    // The frames actually read set the length of the result, so a short read gives a shorter
    // sound, not trailing silence.
    const sf_count_t frames = sf_readf_float(file.get(), read.data(), info.frames);
    Stereo sound;
    sound.samples.resize(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames); ++i) {
        sound.samples[2 * i] = read[i * static_cast<std::size_t>(info.channels)];
        // For mono, channels - 1 is 0 and the left sample is taken again; for stereo it is 1, the
        // right sample.
        sound.samples[2 * i + 1] = read[i * static_cast<std::size_t>(info.channels) + (info.channels - 1)];
    }
    return sound;
}

}  // namespace vaskar::tonegen
