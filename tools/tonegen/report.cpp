/*
 * Measures finished sound files against the scores behind them and prints the results as a table.
 * ReportPieces drives it: for a listed piece it reads the audio, arranges the score afresh, and
 * takes the bar length from that arrangement to find bar lines in the audio. The seam figures rest
 * on one idea: a loop's joint should change the sound no more than an ordinary bar line does, so
 * the same spectral measures are taken at both. Frame positions wrap round the loop, which lets a
 * window straddle the joint. The score figures come from the notes alone, not from the audio.
 */
#include "tools/tonegen/report.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <set>

#include "tools/common/sound_list.h"
#include "tools/tonegen/score.h"
#include "tools/tonegen/sound_file.h"

namespace vaskar::tonegen {

namespace {

constexpr double kLongRestSeconds = 8;

using Complex = std::complex<double>;

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<Complex>& data) {
    const std::size_t n = data.size();
    // Puts the input in bit-reversed order, which the in-place butterflies below need. Here j
    // counts in step with i but carries from the top bit down: for n = 8 it runs 4, 2, 6, 1, 5, 3,
    // 7. Swapping only when i < j keeps a pair from being swapped back.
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
    // Joins neighbouring transforms of half the length into one of the full length, doubling until
    // the whole array is one transform; w is the twiddle factor, turned by one step for each k.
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

constexpr std::size_t kFrameSize = 4096;

// The power spectrum of the mono mix of `count` frames from `first` (which
// may be negative or past the end: the loop wraps), averaged over
// half-overlapping Hann windows.
std::vector<double> PowerSpectrum(const Stereo& loop, std::ptrdiff_t first, std::size_t count) {
    const auto frames = static_cast<std::ptrdiff_t>(loop.frames());
    std::vector<double> power(kFrameSize / 2, 0.0);
    int windows = 0;
    // Only whole windows count: 8192 frames give three, at offsets 0, 2048 and 4096, while fewer
    // than 4096 give none and leave the spectrum at zero.
    for (std::size_t offset = 0; offset + kFrameSize <= count; offset += kFrameSize / 2, ++windows) {
        std::vector<Complex> data(kFrameSize);
        for (std::size_t i = 0; i < kFrameSize; ++i) {
            // The remainder of a negative number is negative in C++, hence the second step: with
            // 100 frames, -3 becomes -3, then 97.
            const std::ptrdiff_t at = ((first + static_cast<std::ptrdiff_t>(offset + i)) % frames + frames) % frames;
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrameSize);
            const auto index = static_cast<std::size_t>(at);
            data[i] = hann * 0.5 * (loop.samples[2 * index] + loop.samples[2 * index + 1]);
        }
        Fft(data);
        for (std::size_t k = 0; k < power.size(); ++k) {
            power[k] += std::norm(data[k]);
        }
    }
    for (double& p : power) {
        // With no windows the divisor is 1, which avoids dividing zero by zero.
        p /= std::max(1, windows);
    }
    return power;
}

double BinHz(std::size_t bin) { return static_cast<double>(bin) * kStereoRate / kFrameSize; }

// Third-octave bands from 63 Hz to 16 kHz, in dB (floored far down).
std::vector<double> BandsDb(const std::vector<double>& power) {
    std::vector<double> bands;
    // Centres run 63, 79.4, 100 and so on; 24 of them fit under the limit, the last near 12.8 kHz.
    // Each band reaches a sixth of an octave either way, so neighbours meet without overlapping.
    for (double centre = 63; centre <= 16000; centre *= std::pow(2.0, 1.0 / 3)) {
        const double low = centre / std::pow(2.0, 1.0 / 6);
        const double high = centre * std::pow(2.0, 1.0 / 6);
        double sum = 0;
        for (std::size_t k = 1; k < power.size(); ++k) {
            if (BinHz(k) >= low && BinHz(k) < high) {
                sum += power[k];
            }
        }
        // The small addend keeps the logarithm finite: an empty band reads -90 dB.
        bands.push_back(10 * std::log10(sum + 1e-9));
    }
    return bands;
}

// Energy above 16 kHz in the 2048 frames around `at`, in dB.
double TrebleDb(const Stereo& loop, double at) {
    const auto centre = static_cast<std::ptrdiff_t>(FramesFor(at));
    // One window, begun half its length early so that the Hann peak falls on `at`, where a click
    // would weigh most.
    const auto power = PowerSpectrum(loop, centre - static_cast<std::ptrdiff_t>(kFrameSize / 2), kFrameSize);
    double sum = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        if (BinHz(k) >= 16000) {
            sum += power[k];
        }
    }
    return 10 * std::log10(sum + 1e-12);
}

// Copies the wrapped stretch into a sound of its own, since loudness is measured over a whole
// Stereo. A negative `first` reaches back from the loop's end.
double WindowLoudness(const Stereo& loop, std::ptrdiff_t first, std::size_t count) {
    const auto frames = static_cast<std::ptrdiff_t>(loop.frames());
    Stereo window;
    window.samples.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(((first + static_cast<std::ptrdiff_t>(i)) % frames + frames) % frames);
        window.samples[2 * i] = loop.samples[2 * at];
        window.samples[2 * i + 1] = loop.samples[2 * at + 1];
    }
    return MeasureLoudness(window).integratedLufs;
}

}  // namespace

double SpectralChangeDb(const Stereo& loop, double at) {
    const std::size_t half = FramesFor(0.5);
    const auto centre = static_cast<std::ptrdiff_t>(FramesFor(at));
    const auto before = BandsDb(PowerSpectrum(loop, centre - static_cast<std::ptrdiff_t>(half), half));
    const auto after = BandsDb(PowerSpectrum(loop, centre, half));
    double sum = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Absolute values, so that a band rising 3 dB and another falling 3 dB average to 3, not
        // to 0.
        sum += std::abs(before[i] - after[i]);
    }
    return sum / static_cast<double>(before.size());
}

SeamMeasure MeasureSeam(const Stereo& loop, double barSeconds) {
    SeamMeasure m;
    const std::size_t twoSeconds = FramesFor(2.0);
    // The start minus the end: a positive step means the loop gets louder as it comes round.
    m.levelStepDb = WindowLoudness(loop, 0, twoSeconds) -
                    WindowLoudness(loop, -static_cast<std::ptrdiff_t>(twoSeconds), twoSeconds);
    m.seamChangeDb = SpectralChangeDb(loop, 0);
    m.seamTrebleDb = TrebleDb(loop, 0);
    std::vector<double> changes;
    m.barTrebleDb = -1000;
    // Visits the inner bar lines only. The half-bar margin keeps the loop's end, which is the seam
    // itself, out of the comparison even if the repeated additions drift a little: 2 s bars in a
    // 60 s loop give 2 to 58. The bar length must be above zero, or the loop would not advance.
    for (double at = barSeconds; at < loop.seconds() - barSeconds / 2; at += barSeconds) {
        changes.push_back(SpectralChangeDb(loop, at));
        m.barTrebleDb = std::max(m.barTrebleDb, TrebleDb(loop, at));
    }
    if (!changes.empty()) {
        std::sort(changes.begin(), changes.end());
        // Of 29 sorted changes this takes index 25 (0.9 * 28 = 25.2, cut down), so a few unusually
        // abrupt bar lines don't set the standard. With no inner bar lines the value stays 0.
        m.barChangeDb = changes[static_cast<std::size_t>(0.9 * static_cast<double>(changes.size() - 1))];
    }
    return m;
}

ScoreMeasure MeasureScore(const Arrangement& arrangement) {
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
        // Starts are rounded to a 20 ms grid, so a chord whose notes are slightly spread can count
        // as one onset: 1.004 s and 1.008 s both land on 50.
        onsets.insert(std::lround(note.start / 0.02));
        if (singers.contains(note.channel)) {
            sung.emplace_back(note.start, note.start + note.length);
        }
    }
    m.onsetsPerSecond = static_cast<double>(onsets.size()) / loop;
    const int bars = std::max(1, static_cast<int>(std::lround(loop / std::max(arrangement.barSeconds, 1e-9))));
    // A bar has the lead when it sounds there for more than an eighth of the
    // bar: not when a note played a hair late reaches over the bar line.
    int withLead = 0;
    const double least = arrangement.barSeconds / 8;
    for (int bar = 0; bar < bars; ++bar) {
        const double from = bar * arrangement.barSeconds;
        const double to = from + arrangement.barSeconds;
        withLead += std::any_of(sung.begin(), sung.end(), [&](const auto& n) {
            // The overlap of note and bar, negative when they don't meet. A single note must pass
            // the limit by itself; short ones are not added up.
            return std::min(to, n.second) - std::max(from, n.first) > least;
        });
    }
    m.leadShare = static_cast<double>(withLead) / bars;
    // The stretches between the lead's notes, round the loop.
    std::vector<double> rests;
    if (sung.empty()) {
        rests.push_back(loop);
    } else {
        // `reach` is the latest end so far, so overlapping notes open no false gap. The walk
        // relies on notes in order of start: 1-3, 2-6 and 9-10 s in a 60 s loop give a rest of 3
        // s, then 51 s round the seam.
        double reach = sung.front().second;
        for (std::size_t i = 1; i < sung.size(); ++i) {
            if (sung[i].first > reach) {
                rests.push_back(sung[i].first - reach);
            }
            reach = std::max(reach, sung[i].second);
        }
        rests.push_back(std::max(0.0, sung.front().first + loop - reach));
    }
    // Both branches above add at least one rest, so there is an element to dereference.
    m.longestRestSeconds = *std::max_element(rests.begin(), rests.end());
    for (const double rest : rests) {
        // Zero stands for "none found yet": rests of 3, 12 and 9 s leave 9. A rest of exactly 8 s
        // does not count.
        if (rest > kLongRestSeconds && (m.shortestLongRestSeconds == 0 || rest < m.shortestLongRestSeconds)) {
            m.shortestLongRestSeconds = rest;
        }
    }
    double held = 0;
    for (const double chord : arrangement.chordSeconds) {
        held += chord;
    }
    m.meanChordSeconds =
        arrangement.chordSeconds.empty() ? 0 : held / static_cast<double>(arrangement.chordSeconds.size());
    return m;
}

std::vector<PieceReport> ReportPieces(const std::filesystem::path& list, const std::filesystem::path& musicBook,
                                      const std::filesystem::path& soundDir) {
    const MusicBook book = ReadMusicBook(musicBook);
    std::vector<PieceReport> reports;
    for (const auto& listed : tools::ReadSoundList(list)) {
        const auto piece = std::find_if(book.pieces.begin(), book.pieces.end(),
                                        [&](const PieceScore& p) { return p.fileName == listed.fileName; });
        // Listed sounds that are not music, or have no score in the book, are passed over
        // silently; the rows keep the list's order.
        if (listed.player != tools::SoundPlayer::Music || piece == book.pieces.end()) {
            continue;
        }
        const Stereo sound = ReadSound(soundDir / listed.fileName);
        const Arrangement arrangement = Arrange(book, *piece);
        // The bar length comes from the score and is applied to the file, so the comparison holds
        // only if the file was rendered from this same score.
        reports.push_back({listed.fileName, sound.seconds(), MeasureLoudness(sound),
                           MeasureSeam(sound, arrangement.barSeconds), MeasureScore(arrangement)});
    }
    return reports;
}

std::string ReportTable(const std::vector<PieceReport>& reports) {
    std::string out =
        "piece               length   LUFS   dBTP  seam-dB  seam/bar-change  seam/bar->16k  lead  rests-s    chord-s  "
        "onsets/s\n";
    char line[256];
    for (const auto& r : reports) {
        // The name is padded to 18 characters but not cut, so a longer one pushes its row to the
        // right. Output beyond the buffer would be truncated, newline included.
        std::snprintf(line, sizeof line,
                      "%-18s %6.1fs %6.1f %6.1f %+8.2f %7.2f/%-7.2f %6.1f/%-6.1f %4.0f%% %4.1f-%-5.1f %7.1f %9.2f\n",
                      r.fileName.c_str(), r.seconds, r.loudness.integratedLufs, r.loudness.truePeakDbtp,
                      r.seam.levelStepDb, r.seam.seamChangeDb, r.seam.barChangeDb, r.seam.seamTrebleDb,
                      r.seam.barTrebleDb, 100 * r.score.leadShare, r.score.shortestLongRestSeconds,
                      r.score.longestRestSeconds, r.score.meanChordSeconds, r.score.onsetsPerSecond);
        out += line;
    }
    return out;
}

}  // namespace vaskar::tonegen
