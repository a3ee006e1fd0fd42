/*
 * Turns the music text into checked note data. ParseMusicBook goes through the text line by line,
 * with a pointer to the open piece as its state: motifs are accepted while no piece is open, and
 * the other keywords fill the open one until "end". At "end" the piece is given its sections, then
 * checked as a whole for known motifs, whole bars and length. Lookups run against the motifs read
 * so far, so a motif must stand above the pieces that use it. The first error throws with the
 * source name and a line number, and no partial book is returned. The beat sums at the bottom
 * serve that check and are open to other callers too.
 */
#include "tools/tonegen/score.h"

#include <charconv>
#include <cmath>
#include <set>

#include "tools/common/source_lines.h"

namespace vaskar::tonegen {

namespace {

using tools::ParseError;

constexpr double kShortestPiece = 60;
constexpr double kLongestPiece = 240;

// Each row holds the semitones of degrees 1 to 7 above the tonic. The keys are views of string
// literals, which last as long as the program.
const std::map<std::string_view, std::array<int, 7>>& Modes() {
    static const std::map<std::string_view, std::array<int, 7>> all = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},   {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},   {"lydian", {0, 2, 4, 6, 7, 9, 11}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    };
    return all;
}

// Carries the place of an error, so that the small parsers can fail with source and line without
// being handed both. It holds a reference to the source name and must not outlive it.
struct Reader {
    const std::string& source;
    int line;

    [[noreturn]] void fail(const std::string& message) const { throw ParseError(source, line, message); }

    double number(std::string_view word, double low, double high) const {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number has to use up the whole word: "12x" parses as 12 but stops early, and is
        // refused.
        if (error != std::errc() || end != word.data() + word.size()) {
            fail("'" + std::string(word) + "' is not a number");
        }
        if (value < low || value > high) {
            fail(std::string(word) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        }
        return value;
    }

    // Goes through number(), so "4.0" passes as 4 and "4.5" is refused.
    int whole(std::string_view word, int low, int high) const {
        const double value = number(word, low, high);
        if (value != std::floor(value)) {
            fail("'" + std::string(word) + "' is not a whole number");
        }
        return static_cast<int>(value);
    }
};

// The part after the colon is the length, the part before it the pitch. For example "5#':1.5"
// gives degree 5, accidental 1, octave 1 and 1.5 beats.
MotifNote ParseNote(std::string_view token, const Reader& reader) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) {
        reader.fail("'" + std::string(token) + "' has no ':BEATS'");
    }
    MotifNote note;
    note.beats = reader.number(token.substr(colon + 1), 0.125, 32);
    std::string_view pitch = token.substr(0, colon);
    // A rest is returned with degree 0, the default, and takes no marks.
    if (pitch == "r") {
        return note;
    }
    if (pitch.empty() || pitch.front() < '1' || pitch.front() > '7') {
        reader.fail("'" + std::string(token) + "' does not start with a degree 1..7 or r");
    }
    note.degree = pitch.front() - '0';
    // Marks may come in any order and add up: two commas go down two octaves, and "#b" cancels
    // out.
    for (const char mark : pitch.substr(1)) {
        switch (mark) {
        case '#':
            ++note.accidental;
            break;
        case 'b':
            --note.accidental;
            break;
        case '\'':
            ++note.octave;
            break;
        case ',':
            --note.octave;
            break;
        default:
            reader.fail("'" + std::string(token) + "': unknown mark '" + std::string(1, mark) + "'");
        }
    }
    return note;
}

int ParsePitchClass(std::string_view name, const Reader& reader) {
    static const std::map<char, int> naturals = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // An empty name is caught before front() is called on it, and then fails like an unknown
    // letter.
    const auto natural = name.empty() ? naturals.end() : naturals.find(name.front());
    if (natural == naturals.end() || name.size() > 2 || (name.size() == 2 && name[1] != '#' && name[1] != 'b')) {
        reader.fail("'" + std::string(name) + "' is not a note name");
    }
    const int shift = name.size() == 2 ? (name[1] == '#' ? 1 : -1) : 0;
    // Adding 12 keeps the remainder from going negative: Cb is 0 - 1 + 12 = 11, and B# is 11 + 1 +
    // 12 = 24, which wraps to 0.
    return (natural->second + shift + 12) % 12;
}

Role ParseRole(std::string_view word, const Reader& reader) {
    static const std::map<std::string_view, Role> roles = {
        {"lead", Role::Lead}, {"counter", Role::Counter}, {"pad", Role::Pad},     {"bass", Role::Bass},
        {"arp", Role::Arp},   {"bells", Role::Bells},     {"pulse", Role::Pulse}, {"drone", Role::Drone},
    };
    const auto found = roles.find(word);
    if (found == roles.end()) {
        reader.fail("'" + std::string(word) + "' is not a part's role");
    }
    return found->second;
}

void ParsePasses(std::string_view word, Part& part, const Reader& reader) {
    // A new Part already has every bit set, so "all" needs no work. Anything else clears the mask
    // first and adds bits: "1,3-4" gives binary 1101.
    if (word == "all") {
        return;
    }
    part.passes = 0;
    std::size_t from = 0;
    // The comparison includes the end so that a trailing comma is noticed: "1," leaves an empty
    // span, which whole() refuses as no number.
    while (from <= word.size()) {
        const auto comma = std::min(word.find(',', from), word.size());
        const std::string_view span = word.substr(from, comma - from);
        const auto dash = span.find('-');
        const int first = reader.whole(span.substr(0, dash), 1, 32);
        const int last = dash == std::string_view::npos ? first : reader.whole(span.substr(dash + 1), 1, 32);
        if (last < first) {
            reader.fail("passes '" + std::string(span) + "' run backwards");
        }
        for (int p = first; p <= last; ++p) {
            // Pass numbers stop at 32, so the shift is at most 31 and stays inside the 32-bit
            // mask.
            part.passes |= 1U << (p - 1);
        }
        from = comma + 1;
    }
}

// An empty motif name marks a rest. Other words are taken as they are; whether such a motif exists
// is settled in CheckPiece.
SectionNote ParseSectionNote(std::string_view word, const Reader& reader) {
    if (word.starts_with("rest:")) {
        return {"", reader.whole(word.substr(5), 1, 64)};
    }
    return {std::string(word), 0};
}

AmbienceKind ParseAmbience(std::string_view word, const Reader& reader) {
    static const std::map<std::string_view, AmbienceKind> kinds = {
        {"sea", AmbienceKind::Sea},     {"gulls", AmbienceKind::Gulls},   {"wind", AmbienceKind::Wind},
        {"cave", AmbienceKind::Cave},   {"drips", AmbienceKind::Drips},   {"air", AmbienceKind::Air},
        {"night", AmbienceKind::Night}, {"jungle", AmbienceKind::Jungle},
    };
    const auto found = kinds.find(word);
    if (found == kinds.end()) {
        reader.fail("'" + std::string(word) + "' is not an ambience");
    }
    return found->second;
}

// `count` includes the keyword itself, which is why the message names one fewer.
void Need(const std::vector<std::string_view>& words, std::size_t count, const Reader& reader) {
    if (words.size() != count) {
        reader.fail("'" + std::string(words.front()) + "' takes " + std::to_string(count - 1) + " values");
    }
}

// Errors found here are reported at the line of "end", since they concern the piece as a whole.
// The order matters: the melody's names are checked first because PassBeats looks them up without
// a test.
void CheckPiece(const MusicBook& book, const PieceScore& piece, const std::string& source, int endLine) {
    const Reader reader{source, endLine};
    if (piece.melody.empty() || piece.chords.empty() || piece.parts.empty()) {
        reader.fail(piece.fileName + " needs a melody, chords and parts");
    }
    for (const auto& name : piece.melody) {
        if (!book.motifs.contains(name)) {
            reader.fail(piece.fileName + ": no motif '" + name + "'");
        }
    }
    const double beats = PassBeats(book, piece);
    // An exact comparison with zero. Lengths such as 0.5 or 0.125 are held exactly in binary, so
    // their sums leave no false remainder. A melody of 16 beats fits a meter of 4, but leaves 1 in
    // a meter of 3.
    if (std::fmod(beats, piece.meter) != 0) {
        reader.fail(piece.fileName + ": the melody is not whole bars of " + std::to_string(piece.meter));
    }
    for (const auto& section : piece.sections) {
        for (const auto& note : section.tune) {
            if (!note.motif.empty() && note.motif != "melody" && !book.motifs.contains(note.motif)) {
                reader.fail(piece.fileName + ": no motif '" + note.motif + "'");
            }
        }
        if (std::fmod(SectionBeats(book, piece, section), piece.meter) != 0) {
            reader.fail(piece.fileName + ": a section is not whole bars of " + std::to_string(piece.meter));
        }
    }
    // Measured over the sections, so those must be in place before this runs.
    const double seconds = PieceSeconds(book, piece);
    if (seconds < kShortestPiece || seconds > kLongestPiece) {
        reader.fail(piece.fileName + " lasts " + std::to_string(seconds) + " s, not 60..240");
    }
}

}  // namespace

MusicBook ParseMusicBook(std::string_view text, const std::string& source) {
    MusicBook book;
    // Points into book.pieces, whose growth may move its elements. That is harmless here because a
    // piece is added only while this is null.
    PieceScore* piece = nullptr;
    bool inSection = false;  // the line before was a section
    std::set<std::string, std::less<>> files;
    for (const auto& line : tools::SplitSourceLines(text)) {
        if (tools::IsBlankOrComment(line.text)) {
            continue;
        }
        const Reader reader{source, line.number};
        std::string_view content = line.text;
        // '#' after a blank starts a comment; inside a word it is a sharp.
        const auto comment = content.find(" #");
        content = tools::Trim(content.substr(0, comment));
        const auto words = tools::SplitWords(content);
        const auto keyword = words.front();
        // A chords line keeps the flag, so it belongs to the section above it. Any other keyword
        // drops the flag, and a later chords line then sets the piece's own progression.
        if (keyword != "chords" && keyword != "section") {
            inSection = false;
        }
        if (keyword == "motif") {
            if (piece != nullptr || words.size() < 3) {
                reader.fail("a motif needs a name and notes, outside a piece");
            }
            Motif motif;
            for (std::size_t i = 2; i < words.size(); ++i) {
                // Bar strokes are for the eye only; whether the notes fill whole bars is worked
                // out from their beats.
                if (words[i] == "|") {
                    continue;
                }
                motif.notes.push_back(ParseNote(words[i], reader));
                motif.beats += motif.notes.back().beats;
            }
            if (!book.motifs.emplace(std::string(words[1]), std::move(motif)).second) {
                reader.fail("motif '" + std::string(words[1]) + "' is written twice");
            }
        } else if (keyword == "piece") {
            Need(words, 2, reader);
            if (piece != nullptr || !files.emplace(words[1]).second) {
                reader.fail("piece " + std::string(words[1]) + " inside another or written twice");
            }
            piece = &book.pieces.emplace_back();
            piece->fileName = words[1];
            piece->line = line.number;
            // Set here because a fresh PieceScore has zeros for all seven degrees; a key line
            // replaces it.
            piece->mode = Modes().at("major");
        } else if (piece == nullptr) {
            reader.fail("'" + std::string(keyword) + "' outside a piece");
        } else if (keyword == "end") {
            // Without section lines the loop becomes the melody repeated: three passes make three
            // equal sections, their chords left empty to mean the piece's own. Where sections are
            // written out, the passes value does not change them.
            if (piece->sections.empty()) {
                Section whole;
                for (const auto& name : piece->melody) {
                    whole.tune.push_back({name, 0});
                }
                piece->sections.assign(static_cast<std::size_t>(piece->passes), whole);
            }
            CheckPiece(book, *piece, source, line.number);
            piece = nullptr;
            inSection = false;
        } else if (keyword == "mood") {
            piece->mood = tools::Trim(content.substr(4));
        } else if (keyword == "tempo") {
            Need(words, 2, reader);
            piece->tempo = reader.number(words[1], 30, 200);
        } else if (keyword == "meter") {
            Need(words, 2, reader);
            piece->meter = reader.whole(words[1], 2, 12);
        } else if (keyword == "key") {
            Need(words, 3, reader);
            piece->tonic = ParsePitchClass(words[1], reader);
            const auto mode = Modes().find(words[2]);
            if (mode == Modes().end()) {
                reader.fail("'" + std::string(words[2]) + "' is not a mode");
            }
            piece->mode = mode->second;
        } else if (keyword == "melody") {
            // A second melody line replaces the first instead of adding to it.
            piece->melody.assign(words.begin() + 1, words.end());
        } else if (keyword == "section") {
            Section& section = piece->sections.emplace_back();
            for (std::size_t i = 1; i < words.size(); ++i) {
                section.tune.push_back(ParseSectionNote(words[i], reader));
            }
            if (section.tune.empty()) {
                reader.fail("a section needs motifs or rest:BARS");
            }
            inSection = true;
            continue;
        } else if (keyword == "ambience") {
            Need(words, 3, reader);
            piece->ambience.push_back({ParseAmbience(words[1], reader), reader.number(words[2], -60, 0)});
        } else if (keyword == "chords") {
            auto& chords = inSection ? piece->sections.back().chords : piece->chords;
            // A repeated chords line starts over, for a section as for the piece.
            chords.clear();
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (words[i] == "|") {
                    continue;
                }
                Chord chord;
                std::string_view word = words[i];
                // "57" is degree 5 with a seventh and "5" the plain chord. "58" gets through the
                // degree check on its first digit and is refused by the length test below.
                chord.seventh = word.size() == 2 && word[1] == '7';
                chord.degree = reader.whole(word.substr(0, 1), 1, 7);
                if (word.size() > 2 || (word.size() == 2 && !chord.seventh)) {
                    reader.fail("'" + std::string(word) + "' is not a chord (DEGREE or DEGREE7)");
                }
                chords.push_back(chord);
            }
        } else if (keyword == "passes") {
            Need(words, 2, reader);
            piece->passes = reader.whole(words[1], 1, 16);
        } else if (keyword == "space") {
            Need(words, 3, reader);
            piece->room = reader.number(words[1], 0, 1);
            piece->reverbLevel = reader.number(words[2], 0, 1);
        } else if (keyword == "part") {
            Need(words, 6, reader);
            Part part;
            part.role = ParseRole(words[1], reader);
            part.program = reader.whole(words[2], 0, 127);
            part.octave = reader.whole(words[3], 1, 7);
            ParsePasses(words[4], part, reader);
            part.volume = reader.whole(words[5], 0, 127);
            if (piece->parts.size() == 15) {
                reader.fail("a piece has at most 15 parts");
            }
            piece->parts.push_back(part);
        } else {
            reader.fail("unknown word '" + std::string(keyword) + "'");
        }
    }
    // The text ran out with a piece still open. The error points at the line where that piece
    // began, since there is no "end" to point at.
    if (piece != nullptr) {
        throw ParseError(source, piece->line, piece->fileName + " has no 'end'");
    }
    return book;
}

MusicBook ReadMusicBook(const std::filesystem::path& path) {
    return ParseMusicBook(tools::ReadTextFile(path), path.string());
}

double PassBeats(const MusicBook& book, const PieceScore& piece) {
    double beats = 0;
    for (const auto& name : piece.melody) {
        // The lookup is not tested, so each melody name must be in the book; CheckPiece makes sure
        // of that before its own call.
        beats += book.motifs.find(name)->second.beats;
    }
    return beats;
}

double SectionBeats(const MusicBook& book, const PieceScore& piece, const Section& section) {
    double beats = 0;
    for (const auto& note : section.tune) {
        // Rests are counted in bars and turned into beats by the meter: in a meter of 4, "rest:2
        // melody" with a 16-beat melody makes 8 + 16 = 24. The word "melody" is tried before the
        // book, so a motif of that name can't be reached from a section. An unknown motif adds
        // nothing.
        if (note.motif.empty()) {
            beats += note.restBars * piece.meter;
        } else if (note.motif == "melody") {
            beats += PassBeats(book, piece);
        } else if (const auto motif = book.motifs.find(note.motif); motif != book.motifs.end()) {
            beats += motif->second.beats;
        }
    }
    return beats;
}

// Sums the sections and does not look at `passes`, which parsing has already turned into sections
// where none were written. Eight sections of 16 beats at tempo 80 last 128 * 60 / 80 = 96 s.
double PieceSeconds(const MusicBook& book, const PieceScore& piece) {
    double beats = 0;
    for (const auto& section : piece.sections) {
        beats += SectionBeats(book, piece, section);
    }
    return beats * 60.0 / piece.tempo;
}

}  // namespace vaskar::tonegen
