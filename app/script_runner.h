// The headless player: runs the real game on the headless backend from a
// script of clicks, keys and waits, and prints what happens, one line an
// event. Both formats are relied on by tests outside the program.
//
// Script, one command a line, '#' starts a comment:
//   click W X Y      left click at client pixel X,Y of window W
//                    (launcher, game or journal)
//   key W K          key down then key up; K is a letter, Escape, or a
//                    decimal virtual-key code
//   down W K / up W K / repeat W K   key down, key up, auto-repeated down
//   close W          the window's close box
//   wait MS          advance the virtual clock, running what falls due
//   dump             print one state line
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vaskar {

struct ScriptCommand {
    enum class Kind { Click, Key, Down, Up, Repeat, Close, Wait, Dump } kind = Kind::Dump;
    std::string window;
    int x = 0, y = 0;  // click position, or the key code in x
    long long ms = 0;
    std::string text;  // the line as written, for "ignored:"
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Reads a whole script; on the first malformed line returns its error.
std::optional<ScriptError> ParseScript(std::istream& in, std::vector<ScriptCommand>& commands);

// Starts the game as the program does, runs the commands and writes the trace
// to `out`. Stops early when the game ends. Returns 0.
int RunScript(const std::vector<ScriptCommand>& commands, const std::string& commandLine, std::ostream& out);

}  // namespace vaskar
