/*
 * Plays a parsed script against the game on the headless backend and writes what happens to one
 * stream. RunScript sends the traces of the system, the sound and the program through the same
 * function, so their lines come out in the order of the events. It then takes the commands in
 * turn: waits move the clock, dumps print the state line, and the others go to DeliverInput. A
 * command that cannot be followed is echoed as "ignored:" and the run goes on.
 */
#include "app/script_runner.h"

#include <ostream>

#include "app/program.h"
#include "media/recording_sound_output.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/window.h"

namespace vaskar {

bool DeliverInput(HeadlessSystem& system, const ScriptCommand& c) {
    Window* window = system.FindWindow(c.window);
    if (!window || !window->Visible()) return false;
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Click:
        window->DeliverClick(c.x, c.y);
        break;
    case Kind::Key:
        window->DeliverKeyDown(c.x, false);
        window->DeliverKeyUp(c.x);
        break;
    case Kind::Down:
        window->DeliverKeyDown(c.x, false);
        break;
    case Kind::Up:
        window->DeliverKeyUp(c.x);
        break;
    case Kind::Repeat:
        window->DeliverKeyDown(c.x, true);
        break;
    case Kind::Close:
        window->DeliverClose();
        break;
    case Kind::Wait:
    case Kind::Dump:
        return false;
    }
    return true;
}

int RunScript(const std::vector<ScriptCommand>& commands, const std::string& commandLine, std::ostream& out) {
    HeadlessSystem system;
    RecordingSoundOutput sound;
    ResourceStore store(ResourceStore::EmbeddedArchive());
    auto emit = [&out](const std::string& line) { out << line << '\n'; };
    // Both traces are set before the program is built and started, so that start-up events are
    // written too.
    system.trace = emit;
    sound.trace = emit;

    Program program(system, sound, store, commandLine, emit);
    program.Start();

    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        // Tested before every command, waits and dumps included, so each command left after the
        // end gets its own "ignored:" line.
        if (system.Quitting()) {  // the program has ended: nothing more can follow
            out << "ignored: " << c.text << '\n';
            continue;
        }
        if (c.kind == Kind::Wait) {
            // At the clock's end no timer can fall due again: a wait there
            // cannot be followed, and says so rather than leave a dead game.
            if (system.NowMs() == System::kEndOfTime) {
                out << "ignored: " << c.text << '\n';
                continue;
            }
            system.Advance(c.ms);
            continue;
        }
        if (c.kind == Kind::Dump) {
            out << program.game.StateLine() << '\n';
            continue;
        }
        if (!DeliverInput(system, c)) out << "ignored: " << c.text << '\n';
    }
    out.flush();
    return 0;
}

}  // namespace vaskar
