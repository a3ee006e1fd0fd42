// The headless player's script reader over any text: a script is read whole
// or refused with the line that is wrong, and every command it reads names a
// window, a key or a time that the player can follow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<vaskar::ScriptCommand> commands;
    const auto error = vaskar::ParseScript(in, commands);
    if (error && error->line < 1) std::abort();
    for (const auto& c : commands) {
        using Kind = vaskar::ScriptCommand::Kind;
        const bool windowed = c.kind != Kind::Wait && c.kind != Kind::Dump;
        if (windowed && c.window != "launcher" && c.window != "game" && c.window != "journal") std::abort();
        if (c.text.empty()) std::abort();
    }
    (void)vaskar::QuoteScriptLine(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
