// The program's whole argument text: its arguments joined by single blanks,
// empty ones included, so that `vaskar-umbrel "" Qzorb` reads " Qzorb".
#pragma once

#include <string>

namespace vaskar {

inline std::string ArgumentText(int argc, char** argv, int first = 1) {
    std::string text;
    for (int i = first; i < argc; ++i) {
        if (i > first) text += ' ';
        text += argv[i];
    }
    return text;
}

// What the argument text asks of the game: `--help` or `--version` as the
// whole text print and end; anything else is the game's command line.
enum class Request { Play, Help, Version };

inline Request RequestOf(const std::string& argumentText) {
    if (argumentText == "--help") return Request::Help;
    if (argumentText == "--version") return Request::Version;
    return Request::Play;
}

}  // namespace vaskar
