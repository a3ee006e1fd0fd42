#include "sound_file.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <sndfile.h>

#include "atomic_file.h"

namespace vaskar::tonegen {

namespace {

struct SoundFileClose {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileClose>;

int format_for(const std::filesystem::path& path) {
    const auto extension = path.extension().string();
    if (extension == ".wav") {
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    if (extension == ".mp3") {
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    throw std::runtime_error(path.string() + ": unknown sound format '" + extension + "'");
}

}  // namespace

void write_sound(const std::filesystem::path& path, const Stereo& sound) {
    SF_INFO info{};
    info.samplerate = stereo_rate;
    info.channels = 2;
    info.format = format_for(path);
    if (!sf_format_check(&info)) {
        throw std::runtime_error(path.string() + ": this libsndfile cannot write the format");
    }
    tools::PendingFile pending(path);
    {
        SoundFileHandle file(sf_open(pending.temp_path().c_str(), SFM_WRITE, &info));
        if (!file) {
            throw std::runtime_error(pending.temp_path().string() + ": " + sf_strerror(nullptr));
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
        if (sf_writef_float(file.get(), clipped.data(), count) != count) {
            throw std::runtime_error(pending.temp_path().string() + ": write failed: " + sf_strerror(file.get()));
        }
        if (sf_close(file.release()) != 0) {
            throw std::runtime_error(pending.temp_path().string() + ": could not be finished");
        }
    }
    pending.commit();
}

Stereo read_sound(const std::filesystem::path& path) {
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
