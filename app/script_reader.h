// The headless player's script reader. A script is text, one command a line,
// '#' starts a comment, a leading UTF-8 byte-order mark is skipped:
//   click W X Y      left click at client pixel X,Y of window W
//                    (launcher, game or journal)
//   key W K          key down then key up; K is a letter, Escape, or a
//                    decimal virtual-key code
//   down W K / up W K / repeat W K   key down, key up, auto-repeated down
//   close W          the window's close box
//   wait MS          advance the virtual clock; MS is any decimal number,
//                    and one too large for 64 bits stands for the largest
//   dump             print one state line
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar {

struct ScriptCommand {
    enum class Kind { Click, Key, Down, Up, Repeat, Close, Wait, Dump } kind = Kind::Dump;
    std::string window;
    int x = 0, y = 0;      // click position, or the key code in x
    std::uint64_t ms = 0;  // wait: saturated at the largest 64-bit value
    std::string text;      // the line as written, for "ignored:"
    int line = 0;
};

struct ScriptError {
    enum class Kind {
        Malformed,   // a line that is no command; `line` names it
        Unreadable,  // the script could not be read; `message` says why
    } kind = Kind::Malformed;
    int line = 0;
    std::string message;  // for a malformed line, ends with the line quoted by QuoteScriptLine
};

// Reads a whole script; on the first malformed line, or when the stream
// fails while reading, returns the error.
std::optional<ScriptError> ParseScript(std::istream& in, std::vector<ScriptCommand>& commands);

// Reads the script file at `path` ("-" for standard input). A file that
// cannot be opened or read to its end (a directory, say) is Unreadable with
// the system's reason, never an empty script.
std::optional<ScriptError> ReadScriptFile(const std::string& path, std::vector<ScriptCommand>& commands);

// A line as a message shows it: control and non-ASCII bytes escaped (\t,
// \r, \\, \xNN), and cut to at most 60 characters followed by "...".
std::string QuoteScriptLine(std::string_view line);

// What a script may be: a line of at most kMaxScriptLine bytes, a file of at
// most kMaxScriptBytes. A longer line is malformed; a longer file cannot be
// read (standard input that never ends, /dev/zero).
inline constexpr std::size_t kMaxScriptLine = 4096;
inline constexpr std::size_t kMaxScriptBytes = 64 * 1024 * 1024;

}  // namespace vaskar
