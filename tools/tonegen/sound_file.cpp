#include "tools/tonegen/sound_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sndfile.h>

#include "tools/common/atomic_file.h"

namespace vaskar::tonegen {

namespace {

struct SoundFileClose {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileClose>;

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

// Encodes `sound`, `repeats` times over, into the file at `path` (its
// format by the extension).
void Encode(const std::filesystem::path& path, const std::filesystem::path& filePath, const Stereo& sound,
            int repeats = 1) {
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
            throw std::runtime_error(filePath.string() + ": " + sf_strerror(nullptr));
        }
        if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
            // A constant bit rate keeps the files small and alike.
            int mode = SF_BITRATE_MODE_CONSTANT;
            sf_command(file.get(), SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
            // libsndfile maps 0..1 onto 320..32 kbit/s: this is 160.
            double level = (320.0 - 160.0) / (320.0 - 32.0);
            sf_command(file.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
        }
        std::vector<float> clipped(sound.samples.size());
        std::transform(sound.samples.begin(), sound.samples.end(), clipped.begin(),
                       [](float s) { return std::clamp(s, -1.0F, 1.0F); });
        const auto count = static_cast<sf_count_t>(sound.frames());
        for (int repeat = 0; repeat < repeats; ++repeat) {
            if (sf_writef_float(file.get(), clipped.data(), count) != count) {
                throw std::runtime_error(filePath.string() + ": write failed: " + sf_strerror(file.get()));
            }
        }
        if (sf_close(file.release()) != 0) {
            throw std::runtime_error(filePath.string() + ": could not be finished");
        }
    }
}

// CRC-16 as the LAME tag keeps it (polynomial 0x8005, reflected, from 0).
std::uint16_t LameCrc(const unsigned char* data, std::size_t size) {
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

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes, const char* what) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(path.string() + ": could not " + what);
    }
}

std::uint32_t BigEndianAt(const std::vector<unsigned char>& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

void PutBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// The first frame of what the encoder writes is an MPEG-1 stereo "Info"
// frame whose LAME tag records the encoder delay and padding: the samples a
// gapless decoder drops at each end.
constexpr std::size_t kInfoAt = 36;             // after the header and the stereo side information
constexpr std::size_t kLameAt = kInfoAt + 120;  // after the Info tag's fields and table
constexpr std::size_t kEdgesAt = kLameAt + 21;
constexpr std::size_t kMusicLengthAt = kLameAt + 28;
constexpr std::size_t kMusicCrcAt = kLameAt + 32;
constexpr std::size_t kTagCrcAt = kLameAt + 34;

void CheckLameTag(const std::vector<unsigned char>& bytes, const std::filesystem::path& filePath) {
    auto TextAt = [&](std::size_t at, std::string_view text) {
        return bytes.size() > at + text.size() &&
               std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (bytes.size() < kTagCrcAt + 2 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0 ||
        !(TextAt(kInfoAt, "Info") || TextAt(kInfoAt, "Xing")) || !TextAt(kLameAt, "LAME")) {
        throw std::runtime_error(filePath.string() + ": the encoder wrote no LAME tag to mark the loop's edges");
    }
}

struct GaplessEdges {
    std::size_t delay = 0;
    std::size_t padding = 0;
};

GaplessEdges EdgesOf(const std::vector<unsigned char>& bytes) {
    const std::uint32_t packed = (static_cast<std::uint32_t>(bytes[kEdgesAt]) << 16) |
                                 (static_cast<std::uint32_t>(bytes[kEdgesAt + 1]) << 8) | bytes[kEdgesAt + 2];
    return {packed >> 12, packed & 0xFFFU};
}

// Records the edges in the tag and seals the tag with its checksum.
void SetEdges(std::vector<unsigned char>& bytes, GaplessEdges edges, const std::filesystem::path& filePath) {
    if (edges.delay > 0xFFF || edges.padding > 0xFFF) {
        throw std::runtime_error(filePath.string() + ": the loop's edges do not fit the LAME tag");
    }
    bytes[kEdgesAt] = static_cast<unsigned char>(edges.delay >> 4);
    bytes[kEdgesAt + 1] = static_cast<unsigned char>(((edges.delay & 0xFU) << 4) | (edges.padding >> 8));
    bytes[kEdgesAt + 2] = static_cast<unsigned char>(edges.padding & 0xFFU);
    const std::uint16_t crc = LameCrc(bytes.data(), kTagCrcAt);
    bytes[kTagCrcAt] = static_cast<unsigned char>(crc >> 8);
    bytes[kTagCrcAt + 1] = static_cast<unsigned char>(crc & 0xFFU);
}

// Widens the encoder delay and padding the file's tag records by `extra`
// frames each.
void WidenGaplessEdges(const std::filesystem::path& filePath, std::size_t extra) {
    auto bytes = ReadBytes(filePath);
    CheckLameTag(bytes, filePath);
    const GaplessEdges edges = EdgesOf(bytes);
    SetEdges(bytes, {edges.delay + extra, edges.padding + extra}, filePath);
    WriteBytes(filePath, bytes, "mark the loop's edges");
}

// The decoder's own delay, which gapless decoders add to the tag's.
constexpr std::size_t kDecoderDelay = 529;

// One MPEG-1 layer III frame of a stereo stream without checksums: 1152
// samples, a header, the side information, then its share of the main
// data, which may begin in the frames before it (the bit reservoir).
struct Mp3Frame {
    std::size_t at = 0;
    std::size_t size = 0;
};

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kSideBytes = 32;

// The length of the frame whose header is at `at`, or 0 if none is there.
std::size_t FrameSizeAt(const std::vector<unsigned char>& bytes, std::size_t at) {
    // Sync, MPEG-1, layer III, no checksum; not a free or bad bit rate; 44.1 kHz; not mono.
    if (at + kHeaderBytes + kSideBytes > bytes.size() || bytes[at] != 0xFF || bytes[at + 1] != 0xFB ||
        (bytes[at + 2] >> 4) == 0 || (bytes[at + 2] >> 4) == 15 || ((bytes[at + 2] >> 2) & 3U) != 0 ||
        (bytes[at + 3] >> 6) == 3) {
        return 0;
    }
    static constexpr int kKilobits[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    const auto size =
        static_cast<std::size_t>(144 * 1000 * kKilobits[bytes[at + 2] >> 4] / 44100 + ((bytes[at + 2] >> 1) & 1U));
    return at + size <= bytes.size() ? size : 0;
}

// The audio frames after the Info frame.
std::vector<Mp3Frame> AudioFrames(const std::vector<unsigned char>& bytes) {
    std::vector<Mp3Frame> frames;
    std::size_t at = FrameSizeAt(bytes, 0);
    for (std::size_t size = at == 0 ? 0 : FrameSizeAt(bytes, at); size != 0; size = FrameSizeAt(bytes, at)) {
        frames.push_back({at, size});
        at += size;
    }
    return frames;
}

// Whether `count` frames of `a` from `fromA` sound as those of `b` from
// `fromB` (to well under the coding noise).
bool SoundAlike(const Stereo& a, std::size_t fromA, const Stereo& b, std::size_t fromB, std::size_t count) {
    if (fromA + count > a.frames() || fromB + count > b.frames()) {
        return false;
    }
    for (std::size_t i = 0; i < 2 * count; ++i) {
        if (std::abs(a.samples[2 * fromA + i] - b.samples[2 * fromB + i]) > 1e-5F) {
            return false;
        }
    }
    return true;
}

// Cuts one turn of a loop out of the encoding of several turns, once the
// encoder has settled into repeating itself (the frames are packed
// differently turn by turn, but decode alike): the frames of one turn, two
// frames before it made silent carriers of the bit reservoir (their side
// information cleared, their bytes kept for the frames after them), and the
// Info frame's counts, tag and checksums made to fit. A gapless decoder
// then gives back the turn exactly as it decoded in the long stream, whose
// next turn began alike: the last sample runs on into the first. False if
// the encoder never repeated itself or the cut does not decode so.
bool CutOneTurn(const std::filesystem::path& filePath, std::size_t loopFrames, int turns) {
    const auto bytes = ReadBytes(filePath);
    CheckLameTag(bytes, filePath);
    const auto frames = AudioFrames(bytes);
    const Stereo stream = ReadSound(filePath);
    // The turn before the last is cut (the last one's final frames hear the
    // stream end) once it decodes as the turn before it, from where its
    // first sample comes out of the decoder, a whole frame before it to
    // settle the decoder, to a frame past its end.
    const std::size_t turn = static_cast<std::size_t>(turns - 2);
    if (turns < 3 || !SoundAlike(stream, turn * loopFrames, stream, (turn - 1) * loopFrames, loopFrames)) {
        return false;
    }
    const std::size_t start = turn * loopFrames + EdgesOf(bytes).delay + kDecoderDelay;
    const std::size_t first = start / kMp3FrameSamples - 1;
    const std::size_t last = (start + loopFrames - 1) / kMp3FrameSamples + 1;
    const std::size_t carriers = 2;
    if (first < carriers || last >= frames.size()) {
        return false;
    }
    std::vector<unsigned char> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(frames.front().at));
    const std::size_t infoSize = out.size();
    for (std::size_t f = first - carriers; f <= last; ++f) {
        const std::size_t at = out.size();
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(frames[f].at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(frames[f].at + frames[f].size));
        if (f < first) {
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(at + kHeaderBytes),
                      out.begin() + static_cast<std::ptrdiff_t>(at + kHeaderBytes + kSideBytes), 0);
        }
    }
    const std::size_t count = last - first + 1 + carriers;
    const std::size_t delay = (carriers + 1) * kMp3FrameSamples + start % kMp3FrameSamples - kDecoderDelay;
    // The decoder's delay shifts the end as much as the start.
    const std::size_t padding = count * kMp3FrameSamples - delay - loopFrames;
    // The Info tag counts the frames and bytes as the encoder did (with or
    // without the Info frame itself) and keeps a table for seeking, which
    // in a file of one bit rate is a straight line.
    const std::uint32_t flags = BigEndianAt(out, kInfoAt + 4);
    std::size_t field = kInfoAt + 8;
    if ((flags & 1U) != 0) {
        const std::uint32_t counted = BigEndianAt(bytes, field) - static_cast<std::uint32_t>(frames.size());
        PutBigEndian(out, field, static_cast<std::uint32_t>(count) + counted);
        field += 4;
    }
    if ((flags & 2U) != 0) {
        const std::uint32_t counted = BigEndianAt(bytes, field) - static_cast<std::uint32_t>(bytes.size());
        PutBigEndian(out, field, static_cast<std::uint32_t>(out.size()) + counted);
        field += 4;
    }
    if ((flags & 4U) != 0) {
        for (std::size_t i = 0; i < 100; ++i) {
            out[field + i] = static_cast<unsigned char>(i * 256 / 100);
        }
    }
    const std::uint32_t lengthCounted = BigEndianAt(bytes, kMusicLengthAt) - static_cast<std::uint32_t>(bytes.size());
    PutBigEndian(out, kMusicLengthAt, static_cast<std::uint32_t>(out.size()) + lengthCounted);
    const std::uint16_t musicCrc = LameCrc(out.data() + infoSize, out.size() - infoSize);
    out[kMusicCrcAt] = static_cast<unsigned char>(musicCrc >> 8);
    out[kMusicCrcAt + 1] = static_cast<unsigned char>(musicCrc & 0xFFU);
    SetEdges(out, {delay, padding}, filePath);
    WriteBytes(filePath, out, "write the loop");
    const Stereo cut = ReadSound(filePath);
    return cut.frames() == loopFrames && SoundAlike(cut, 0, stream, turn * loopFrames, loopFrames);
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
    tools::PendingFile pending(path);
    if (frames > 0 && frames % kLoopBlockFrames == 0) {
        // The encoder settles within a turn or two of the loop.
        for (const int turns : {4, 6}) {
            Encode(path, pending.TempPath(), loop, turns);
            if (CutOneTurn(pending.TempPath(), frames, turns)) {
                pending.Commit();
                return;
            }
        }
    }
    if (frames > 0 && frames % kLoopBlockFrames == 0) {
        std::cerr << "tonegen: " << path.filename().string()
                  << ": the encoder never repeated itself; the loop is joined with its ends around it\n";
    }
    const std::size_t context = std::min(kLoopContextFrames, frames);
    Stereo wrapped;
    wrapped.samples.reserve(2 * (frames + 2 * context));
    wrapped.samples.insert(wrapped.samples.end(), loop.samples.end() - static_cast<std::ptrdiff_t>(2 * context),
                           loop.samples.end());
    wrapped.samples.insert(wrapped.samples.end(), loop.samples.begin(), loop.samples.end());
    wrapped.samples.insert(wrapped.samples.end(), loop.samples.begin(),
                           loop.samples.begin() + static_cast<std::ptrdiff_t>(2 * context));
    Encode(path, pending.TempPath(), wrapped);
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
    const sf_count_t frames = sf_readf_float(file.get(), read.data(), info.frames);
    Stereo sound;
    sound.samples.resize(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames); ++i) {
        sound.samples[2 * i] = read[i * static_cast<std::size_t>(info.channels)];
        sound.samples[2 * i + 1] = read[i * static_cast<std::size_t>(info.channels) + (info.channels - 1)];
    }
    return sound;
}

}  // namespace vaskar::tonegen
