// The puzzle table (TEXT/PUZZLES): each puzzle of the game with its
// solution, the state that counts as solved, the places that show its clue
// and what sends a player there. The world checker proves from it that each
// clue can be seen before its puzzle is solved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vaskar {

class ResourceStore;

// A scene of an age (by its picture prefix), an opened journal, or a set
// puzzle flag (by its word on the state line).
struct PuzzlePlace {
    enum class Kind { Node, Journal, Flag };
    Kind kind = Kind::Node;
    std::string name;  // the age's prefix or the flag's word
    int number = 0;    // the node or the journal
    std::string text;  // what the player sees there

    // "vaskar node 9", "journal 3", "flag hasKey".
    std::string Describe() const;
};

struct Puzzle {
    std::string name;
    std::string solution;
    PuzzlePlace solved;
    std::vector<PuzzlePlace> clues;
    std::vector<std::string> pointers;
};

struct PuzzleTable {
    std::vector<Puzzle> puzzles;
    std::vector<std::string> errors;  // "line 12: ..."
};

PuzzleTable ParsePuzzleTable(std::string_view text);
// The game's table, TEXT/PUZZLES of the resources; an error if it is missing.
PuzzleTable GamePuzzleTable(const ResourceStore& store);

}  // namespace vaskar
