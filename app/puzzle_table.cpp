/*
 * Reads a line-based text into puzzles, each with a solution, a place where it is solved, clues
 * and pointers. A "puzzle" line opens an entry and the lines after it fill that entry until the
 * next one. Parsing does not stop at a mistake: errors are gathered beside the puzzles, so one
 * pass reports them all and a caller must look at both.
 */
#include "app/puzzle_table.h"

#include <charconv>
#include <optional>

#include "media/resource_store.h"

namespace vaskar {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first word of `s`, taken off it.
std::string_view Word(std::string_view& s) {
    s = Trimmed(s);
    // With no blank left, find_first_of gives npos, and the minimum makes the word the whole rest.
    const std::size_t end = std::min(s.find_first_of(" \t"), s.size());
    const std::string_view word = s.substr(0, end);
    s = Trimmed(s.substr(end));
    return word;
}

std::optional<int> Number(std::string_view s) {
    int n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole word must be a number from 0 up: "12x", "-1", an empty word and one too large for
    // int are all refused.
    if (error != std::errc() || end != s.data() + s.size() || n < 0) return std::nullopt;
    return n;
}

// "AGE node N: TEXT", "journal J: TEXT" or "flag WORD: TEXT".
std::optional<PuzzlePlace> ParsePlace(std::string_view s) {
    const std::size_t colon = s.find(':');
    PuzzlePlace place;
    if (colon != std::string_view::npos) place.text = std::string(Trimmed(s.substr(colon + 1)));
    // Without a colon this is the whole line, and the place simply has no text.
    std::string_view where = s.substr(0, colon);
    const std::string_view first = Word(where);
    const std::string_view second = Word(where);
    const std::string_view third = Word(where);
    // What is left in where must be empty too, so extra words before the colon make the place
    // malformed.
    if (first == "journal" && third.empty() && !where.size()) {
        place.kind = PuzzlePlace::Kind::Journal;
        const auto n = Number(second);
        if (!n) return std::nullopt;
        place.number = *n;
    } else if (first == "flag" && !second.empty() && third.empty()) {
        place.kind = PuzzlePlace::Kind::Flag;
        place.name = std::string(second);
    } else if (!first.empty() && second == "node" && where.empty()) {
        const auto n = Number(third);
        if (!n) return std::nullopt;
        place.name = std::string(first);
        place.number = *n;
    } else {
        return std::nullopt;
    }
    return place;
}

}  // namespace

std::string PuzzlePlace::Describe() const {
    switch (kind) {
    case Kind::Node:
        return name + " node " + std::to_string(number);
    case Kind::Journal:
        return "journal " + std::to_string(number);
    case Kind::Flag:
        return "flag " + name;
    }
    return "?";
}

PuzzleTable ParsePuzzleTable(std::string_view text) {
    PuzzleTable table;
    int lineNumber = 0;
    auto error = [&](const std::string& what) {
        table.errors.push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    auto finish = [&] {
        // Runs before each new puzzle and once after the last line, so the first call finds
        // nothing to check.
        if (table.puzzles.empty()) return;
        const Puzzle& p = table.puzzles.back();
        if (p.solution.empty()) table.errors.push_back("puzzle " + p.name + " has no solution");
        // A node place without a name is how a puzzle looks whose "solved" line never came, since
        // ParsePlace refuses a node without an age.
        if (p.solved.kind == PuzzlePlace::Kind::Node && p.solved.name.empty()) {
            table.errors.push_back("puzzle " + p.name + " does not say when it is solved");
        }
        if (p.clues.empty()) table.errors.push_back("puzzle " + p.name + " has no clue");
        if (p.pointers.empty()) table.errors.push_back("puzzle " + p.name + " has no pointer to its clue");
    };
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trimmed(text.substr(0, end));
        // The last line may lack its newline; the minimum then keeps the step from going past the
        // end.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::string_view key = Word(line);
        if (key == "puzzle") {
            finish();
            if (line.empty() || line.find_first_of(" \t") != std::string_view::npos) {
                error("a puzzle's name is one word");
            }
            // Added even when its name is wrong, so the lines below belong to it and not to the
            // puzzle before.
            table.puzzles.push_back({std::string(line), {}, {}, {}, {}});
            continue;
        }
        if (table.puzzles.empty()) {
            error("\"" + std::string(key) + "\" before the first puzzle");
            continue;
        }
        Puzzle& puzzle = table.puzzles.back();
        // A "solution" or "pointer" with nothing after it falls through to the last error. A
        // second solution replaces the first, while pointers add up.
        if (key == "solution" && !line.empty()) {
            puzzle.solution = std::string(line);
        } else if (key == "pointer" && !line.empty()) {
            puzzle.pointers.emplace_back(line);
        } else if (key == "solved" || key == "clue") {
            // ParsePlace takes its own copy of the view, so line is still whole for the error
            // message.
            const auto place = ParsePlace(line);
            if (!place) {
                error("not a place: \"" + std::string(line) + "\"");
            } else if (key == "solved") {
                puzzle.solved = *place;
            } else if (place->kind == PuzzlePlace::Kind::Flag) {
                error("a clue is a scene or a journal, not a flag");
            } else {
                puzzle.clues.push_back(*place);
            }
        } else {
            error("not a line of the table: \"" + std::string(key) + "\"");
        }
    }
    finish();
    return table;
}

PuzzleTable GamePuzzleTable(const ResourceStore& store) {
    const auto bytes = store.Find("TEXT", "PUZZLES");
    // Missing resources come back as an empty table with one error, in the same form as a parsing
    // mistake.
    if (!bytes) return {{}, {"the resources hold no puzzle table (TEXT/PUZZLES)"}};
    return ParsePuzzleTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace vaskar
