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

void write_sound(const std::filesystem::path& path, const Samples& samples) {
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = 1;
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
            double level = 0.75;  // 96 kbit/s for mono: plenty for soft tones
            sf_command(file.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
        }
        std::vector<double> clipped(samples.size());
        std::transform(samples.begin(), samples.end(), clipped.begin(),
                       [](double s) { return std::clamp(s, -1.0, 1.0); });
        const auto count = static_cast<sf_count_t>(clipped.size());
        if (sf_write_double(file.get(), clipped.data(), count) != count) {
            throw std::runtime_error(pending.temp_path().string() + ": write failed: " + sf_strerror(file.get()));
        }
        if (sf_close(file.release()) != 0) {
            throw std::runtime_error(pending.temp_path().string() + ": could not be finished");
        }
    }
    pending.commit();
}

}  // namespace vaskar::tonegen
