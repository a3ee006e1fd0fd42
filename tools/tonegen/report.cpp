#include "report.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <set>

#include "score.h"
#include "sound_file.h"
#include "sound_list.h"

namespace vaskar::tonegen {

namespace {

constexpr double long_rest_seconds = 8;

using Complex = std::complex<double>;

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<Complex>& data) {
    const std::size_t n = data.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(length);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            Complex w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex even = data[i + k];
                const Complex odd = data[i + k + length / 2] * w;
                data[i + k] = even + odd;
                data[i + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

constexpr std::size_t frame_size = 4096;

// The power spectrum of the mono mix of `count` frames from `first` (which
// may be negative or past the end: the loop wraps), averaged over
// half-overlapping Hann windows.
std::vector<double> power_spectrum(const Stereo& loop, std::ptrdiff_t first, std::size_t count) {
    const auto frames = static_cast<std::ptrdiff_t>(loop.frames());
    std::vector<double> power(frame_size / 2, 0.0);
    int windows = 0;
    for (std::size_t offset = 0; offset + frame_size <= count; offset += frame_size / 2, ++windows) {
        std::vector<Complex> data(frame_size);
        for (std::size_t i = 0; i < frame_size; ++i) {
            const std::ptrdiff_t at = ((first + static_cast<std::ptrdiff_t>(offset + i)) % frames + frames) % frames;
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / frame_size);
            const auto index = static_cast<std::size_t>(at);
            data[i] = hann * 0.5 * (loop.samples[2 * index] + loop.samples[2 * index + 1]);
        }
        fft(data);
        for (std::size_t k = 0; k < power.size(); ++k) {
            power[k] += std::norm(data[k]);
        }
    }
    for (double& p : power) {
        p /= std::max(1, windows);
    }
    return power;
}

double bin_hz(std::size_t bin) { return static_cast<double>(bin) * stereo_rate / frame_size; }

// Third-octave bands from 63 Hz to 16 kHz, in dB (floored far down).
std::vector<double> bands_db(const std::vector<double>& power) {
    std::vector<double> bands;
    for (double centre = 63; centre <= 16000; centre *= std::pow(2.0, 1.0 / 3)) {
        const double low = centre / std::pow(2.0, 1.0 / 6);
        const double high = centre * std::pow(2.0, 1.0 / 6);
        double sum = 0;
        for (std::size_t k = 1; k < power.size(); ++k) {
            if (bin_hz(k) >= low && bin_hz(k) < high) {
                sum += power[k];
            }
        }
        bands.push_back(10 * std::log10(sum + 1e-9));
    }
    return bands;
}

// Energy above 16 kHz in the 2048 frames around `at`, in dB.
double treble_db(const Stereo& loop, double at) {
    const auto centre = static_cast<std::ptrdiff_t>(frames_for(at));
    const auto power = power_spectrum(loop, centre - static_cast<std::ptrdiff_t>(frame_size / 2), frame_size);
    double sum = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        if (bin_hz(k) >= 16000) {
            sum += power[k];
        }
    }
    return 10 * std::log10(sum + 1e-12);
}

double window_loudness(const Stereo& loop, std::ptrdiff_t first, std::size_t count) {
    const auto frames = static_cast<std::ptrdiff_t>(loop.frames());
    Stereo window;
    window.samples.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(((first + static_cast<std::ptrdiff_t>(i)) % frames + frames) % frames);
        window.samples[2 * i] = loop.samples[2 * at];
        window.samples[2 * i + 1] = loop.samples[2 * at + 1];
    }
    return measure_loudness(window).integrated_lufs;
}

}  // namespace

double spectral_change_db(const Stereo& loop, double at) {
    const std::size_t half = frames_for(0.5);
    const auto centre = static_cast<std::ptrdiff_t>(frames_for(at));
    const auto before = bands_db(power_spectrum(loop, centre - static_cast<std::ptrdiff_t>(half), half));
    const auto after = bands_db(power_spectrum(loop, centre, half));
    double sum = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        sum += std::abs(before[i] - after[i]);
    }
    return sum / static_cast<double>(before.size());
}

SeamMeasure measure_seam(const Stereo& loop, double bar_seconds) {
    SeamMeasure m;
    const std::size_t two_seconds = frames_for(2.0);
    m.level_step_db = window_loudness(loop, 0, two_seconds) -
                      window_loudness(loop, -static_cast<std::ptrdiff_t>(two_seconds), two_seconds);
    m.seam_change_db = spectral_change_db(loop, 0);
    m.seam_treble_db = treble_db(loop, 0);
    std::vector<double> changes;
    m.bar_treble_db = -1000;
    for (double at = bar_seconds; at < loop.seconds() - bar_seconds / 2; at += bar_seconds) {
        changes.push_back(spectral_change_db(loop, at));
        m.bar_treble_db = std::max(m.bar_treble_db, treble_db(loop, at));
    }
    if (!changes.empty()) {
        std::sort(changes.begin(), changes.end());
        m.bar_change_db = changes[static_cast<std::size_t>(0.9 * static_cast<double>(changes.size() - 1))];
    }
    return m;
}

ScoreMeasure measure_score(const Arrangement& arrangement) {
    ScoreMeasure m;
    const double loop = arrangement.seconds;
    std::set<int> singers;
    for (const auto& channel : arrangement.channels) {
        if (channel.sings) {
            singers.insert(channel.channel);
        }
    }
    std::vector<std::pair<double, double>> sung;
    std::set<long> onsets;
    for (const auto& note : arrangement.notes) {
        onsets.insert(std::lround(note.start / 0.02));
        if (singers.contains(note.channel)) {
            sung.emplace_back(note.start, note.start + note.length);
        }
    }
    m.onsets_per_second = static_cast<double>(onsets.size()) / loop;
    const int bars = std::max(1, static_cast<int>(std::lround(loop / std::max(arrangement.bar_seconds, 1e-9))));
    // A bar has the lead when it sounds there for more than an eighth of the
    // bar: not when a note played a hair late reaches over the bar line.
    int with_lead = 0;
    const double least = arrangement.bar_seconds / 8;
    for (int bar = 0; bar < bars; ++bar) {
        const double from = bar * arrangement.bar_seconds;
        const double to = from + arrangement.bar_seconds;
        with_lead += std::any_of(sung.begin(), sung.end(), [&](const auto& n) {
            return std::min(to, n.second) - std::max(from, n.first) > least;
        });
    }
    m.lead_share = static_cast<double>(with_lead) / bars;
    // The stretches between the lead's notes, round the loop.
    std::vector<double> rests;
    if (sung.empty()) {
        rests.push_back(loop);
    } else {
        double reach = sung.front().second;
        for (std::size_t i = 1; i < sung.size(); ++i) {
            if (sung[i].first > reach) {
                rests.push_back(sung[i].first - reach);
            }
            reach = std::max(reach, sung[i].second);
        }
        rests.push_back(std::max(0.0, sung.front().first + loop - reach));
    }
    m.longest_rest_seconds = *std::max_element(rests.begin(), rests.end());
    for (const double rest : rests) {
        if (rest > long_rest_seconds && (m.shortest_long_rest_seconds == 0 || rest < m.shortest_long_rest_seconds)) {
            m.shortest_long_rest_seconds = rest;
        }
    }
    double held = 0;
    for (const double chord : arrangement.chord_seconds) {
        held += chord;
    }
    m.mean_chord_seconds = arrangement.chord_seconds.empty() ? 0 : held / static_cast<double>(arrangement.chord_seconds.size());
    return m;
}

std::vector<PieceReport> report_pieces(const std::filesystem::path& list, const std::filesystem::path& music_book,
                                       const std::filesystem::path& sound_dir) {
    const MusicBook book = read_music_book(music_book);
    std::vector<PieceReport> reports;
    for (const auto& listed : tools::read_sound_list(list)) {
        const auto piece = std::find_if(book.pieces.begin(), book.pieces.end(),
                                        [&](const PieceScore& p) { return p.file_name == listed.file_name; });
        if (listed.player != tools::SoundPlayer::Music || piece == book.pieces.end()) {
            continue;
        }
        const Stereo sound = read_sound(sound_dir / listed.file_name);
        const Arrangement arrangement = arrange(book, *piece);
        reports.push_back({listed.file_name, sound.seconds(), measure_loudness(sound),
                           measure_seam(sound, arrangement.bar_seconds), measure_score(arrangement)});
    }
    return reports;
}

std::string report_table(const std::vector<PieceReport>& reports) {
    std::string out =
        "piece               length   LUFS   dBTP  seam-dB  seam/bar-change  seam/bar->16k  lead  rests-s    chord-s  onsets/s\n";
    char line[256];
    for (const auto& r : reports) {
        std::snprintf(line, sizeof line,
                      "%-18s %6.1fs %6.1f %6.1f %+8.2f %7.2f/%-7.2f %6.1f/%-6.1f %4.0f%% %4.1f-%-5.1f %7.1f %9.2f\n",
                      r.file_name.c_str(), r.seconds, r.loudness.integrated_lufs, r.loudness.true_peak_dbtp,
                      r.seam.level_step_db, r.seam.seam_change_db, r.seam.bar_change_db, r.seam.seam_treble_db,
                      r.seam.bar_treble_db, 100 * r.score.lead_share, r.score.shortest_long_rest_seconds,
                      r.score.longest_rest_seconds, r.score.mean_chord_seconds, r.score.onsets_per_second);
        out += line;
    }
    return out;
}

}  // namespace vaskar::tonegen
