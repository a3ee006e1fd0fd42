// What a player hears of a piece, measured: its length, loudness and true
// peak, how its loop's seam compares with its own bar lines, and what the
// score does (how much the lead sings, how long chords are held, how busy it
// is). `tonegen --report` prints these for every piece.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/tonegen/arrangement.h"
#include "tools/tonegen/loudness.h"
#include "tools/tonegen/stereo.h"

namespace vaskar::tonegen {

struct SeamMeasure {
    double levelStepDb = 0;   // loudness of the last 2 s against the first 2 s (wrapped round)
    double seamChangeDb = 0;  // how much the spectrum changes across the seam
    double barChangeDb = 0;   // ... across the inner bar lines, the 90th percentile
    double seamTrebleDb = 0;  // energy above 16 kHz right at the seam
    double barTrebleDb = 0;   // ... at the inner bar line where it is highest
};

// `barSeconds` places the bar lines the seam is compared with.
SeamMeasure MeasureSeam(const Stereo& loop, double barSeconds);

// How much the spectrum (in third-octave bands, dB) of the half second
// before `at` differs from the half second after it, the loop wrapped round:
// the mean of the bands' differences.
double SpectralChangeDb(const Stereo& loop, double at);

struct ScoreMeasure {
    double leadShare = 0;                // share of the bars in which the lead sounds (over an eighth of the bar)
    double longestRestSeconds = 0;       // the longest stretch without the lead, round the loop
    double shortestLongRestSeconds = 0;  // the shortest of the stretches over 8 s without it (0 if none)
    double meanChordSeconds = 0;
    double onsetsPerSecond = 0;
};

ScoreMeasure MeasureScore(const Arrangement& arrangement);

struct PieceReport {
    std::string fileName;
    double seconds = 0;
    Loudness loudness;
    SeamMeasure seam;
    ScoreMeasure score;
};

// Measures every piece the list names, from its file under `soundDir`.
std::vector<PieceReport> ReportPieces(const std::filesystem::path& list, const std::filesystem::path& musicBook,
                                      const std::filesystem::path& soundDir);

// One line a piece, under a heading.
std::string ReportTable(const std::vector<PieceReport>& reports);

}  // namespace vaskar::tonegen
