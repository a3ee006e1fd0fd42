// The headless player: runs the real game on the headless backend from a
// script of clicks, keys and waits (read by script_reader.h), and prints
// what happens, one line an event. Both formats are relied on by tests
// outside the program.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/script_reader.h"

namespace vaskar {

class HeadlessSystem;

// Delivers one click, key or close command to its window. Returns false,
// delivering nothing, when the window is unknown or hidden: the command
// cannot be followed. Waits and dumps are the caller's.
bool DeliverInput(HeadlessSystem& system, const ScriptCommand& command);

// Starts the game as the program does, runs the commands and writes the trace
// to `out`. Stops early when the game ends. Returns 0.
int RunScript(const std::vector<ScriptCommand>& commands, const std::string& commandLine, std::ostream& out);

}  // namespace vaskar
