// What a player hears of a piece, measured: its length, loudness and true
// peak, how its loop's seam compares with its own bar lines, and what the
// score does (how much the lead sings, how long chords are held, how busy it
// is). `tonegen --report` prints these for every piece.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "arrangement.h"
#include "loudness.h"
#include "stereo.h"

namespace vaskar::tonegen {

struct SeamMeasure {
    double level_step_db = 0;      // loudness of the last 2 s against the first 2 s (wrapped round)
    double seam_change_db = 0;     // how much the spectrum changes across the seam
    double bar_change_db = 0;      // ... across the inner bar lines, the 90th percentile
    double seam_treble_db = 0;     // energy above 16 kHz right at the seam
    double bar_treble_db = 0;      // ... at the inner bar line where it is highest
};

// `bar_seconds` places the bar lines the seam is compared with.
SeamMeasure measure_seam(const Stereo& loop, double bar_seconds);

// How much the spectrum (in third-octave bands, dB) of the half second
// before `at` differs from the half second after it, the loop wrapped round:
// the mean of the bands' differences.
double spectral_change_db(const Stereo& loop, double at);

struct ScoreMeasure {
    double lead_share = 0;            // share of the bars in which the lead sounds (over an eighth of the bar)
    double longest_rest_seconds = 0;  // the longest stretch without the lead, round the loop
    double shortest_long_rest_seconds = 0;  // the shortest of the stretches over 8 s without it (0 if none)
    double mean_chord_seconds = 0;
    double onsets_per_second = 0;
};

ScoreMeasure measure_score(const Arrangement& arrangement);

struct PieceReport {
    std::string file_name;
    double seconds = 0;
    Loudness loudness;
    SeamMeasure seam;
    ScoreMeasure score;
};

// Measures every piece the list names, from its file under `sound_dir`.
std::vector<PieceReport> report_pieces(const std::filesystem::path& list, const std::filesystem::path& music_book,
                                       const std::filesystem::path& sound_dir);

// One line a piece, under a heading.
std::string report_table(const std::vector<PieceReport>& reports);

}  // namespace vaskar::tonegen
