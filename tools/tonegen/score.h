// The music as note data, read from resources/music.txt: short motifs
// written in scale degrees, and pieces that string motifs into a melody,
// lay a chord progression under it and name the instruments that play it.
//
//     motif NAME TOKEN...      DEGREE[#|b]['|,]...:BEATS, or r:BEATS for a rest
//     piece FILE               then, one a line, until "end":
//       mood TEXT              what the piece is for (a note for the reader)
//       tempo BPM              beats a minute
//       meter BEATS            beats a bar
//       key NOTE MODE          e.g. "D major", "F# dorian"
//       melody MOTIF...        one pass of the tune
//       chords DEGREE[7]...    one chord a bar, repeated over the pass; a
//                              chord written again in the next bar is held
//       passes N               how often the tune is played in one loop
//       section TOKEN...       or the loop as sections, in order: each
//                              TOKEN a motif, "melody" for the whole tune,
//                              or rest:BARS for bars the lead leaves out;
//                              a "chords" line right after a section is
//                              that section's own
//       space ROOM LEVEL       the hall: reverb room size and level, 0..1
//       ambience KIND DB       a bed of the place's sound under the music,
//                              DB its loudness against the music's; KIND
//                              sea, gulls, wind, cave, drips, air, night or
//                              jungle
//       part ROLE PROGRAM OCTAVE PASSES VOLUME
//                              ROLE lead, counter, pad, bass, arp, bells,
//                              pulse or drone; PROGRAM a General MIDI
//                              program from 0; PASSES (the sections it
//                              plays in) "all", N, N-M or a list "1,3-4"
//
// A '#' at the start of a line or after a blank starts a comment.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::tonegen {

struct MotifNote {
    int degree = 0;      // 1..7 in the piece's mode; 0 for a rest
    int accidental = 0;  // semitones up (#) or down (b)
    int octave = 0;      // octaves up (') or down (,)
    double beats = 1;
};

struct Motif {
    std::vector<MotifNote> notes;
    double beats = 0;
};

enum class Role { Lead, Counter, Pad, Bass, Arp, Bells, Pulse, Drone };

struct Part {
    Role role = Role::Lead;
    int program = 0;             // General MIDI, from 0
    int octave = 4;              // where degree 1 sits: 4 is middle C's octave
    std::uint32_t passes = ~0U;  // bit p-1 set: plays in pass (section) p
    int volume = 100;            // MIDI channel volume

    bool PlaysIn(int pass) const { return pass >= 1 && pass <= 32 && (passes >> (pass - 1) & 1U) != 0; }
};

struct Chord {
    int degree = 1;
    bool seventh = false;
};

// One stretch of the loop: what the lead sings and the chords under it.
struct SectionNote {
    std::string motif;  // empty for bars of rest
    int restBars = 0;
};

struct Section {
    std::vector<SectionNote> tune;
    std::vector<Chord> chords;  // empty: the piece's own
};

enum class AmbienceKind { Sea, Gulls, Wind, Cave, Drips, Air, Night, Jungle };

struct Ambience {
    AmbienceKind kind = AmbienceKind::Sea;
    double levelDb = -12;  // loudness against the music's
};

struct PieceScore {
    std::string fileName;
    std::string mood;
    double tempo = 80;
    int meter = 4;
    int tonic = 0;                    // pitch class, C = 0
    std::array<int, 7> mode{};        // semitones of degrees 1..7 above the tonic
    std::vector<std::string> melody;  // motif names
    std::vector<Chord> chords;
    int passes = 1;
    std::vector<Section> sections;  // the loop in order; without "section" lines, the melody `passes` times
    double room = 0.6;
    double reverbLevel = 0.5;
    std::vector<Ambience> ambience;
    std::vector<Part> parts;
    int line = 0;
};

struct MusicBook {
    std::map<std::string, Motif, std::less<>> motifs;
    std::vector<PieceScore> pieces;
};

// Throws tools::ParseError ("source:line: message") on anything malformed,
// an unknown motif, a pass or section that is not whole bars, or a piece
// outside 60..240 seconds.
MusicBook ParseMusicBook(std::string_view text, const std::string& source);
MusicBook ReadMusicBook(const std::filesystem::path& path);

double PassBeats(const MusicBook& book, const PieceScore& piece);
double SectionBeats(const MusicBook& book, const PieceScore& piece, const Section& section);
// The length of one loop of the piece.
double PieceSeconds(const MusicBook& book, const PieceScore& piece);

}  // namespace vaskar::tonegen
