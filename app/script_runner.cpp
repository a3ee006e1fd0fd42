#include "app/script_runner.h"

#include <ostream>

#include "engine/game.h"
#include "engine/game_window.h"
#include "media/recording_sound_output.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/window.h"

namespace vaskar {

namespace {

void Dump(Game& game, std::ostream& out) {
    GameWindow& v = game.Vaskar();
    out << "state tag=" << v.form.Tag << " agePrefix=" << game.data().agePrefix
        << " currentMusic=" << v.currentMusic << " soundOff=" << v.soundOff
        << " gaelinSwitch=" << v.gaelinSwitch << " cissarSwitch=" << v.cissarSwitch
        << " taigaSwitch=" << v.taigaSwitch << " alevSwitch=" << v.alevSwitch << " hasKey=" << v.hasKey
        << " finalJournalRead=" << v.finalJournalRead << " frameCounter=" << v.frameCounter
        << " outlines=" << (v.lblButton[0]->border ? 1 : 0) << '\n';
}

}  // namespace

int RunScript(const std::vector<ScriptCommand>& commands, const std::string& commandLine, std::ostream& out) {
    HeadlessSystem system;
    RecordingSoundOutput sound;
    ResourceStore store(ResourceStore::EmbeddedArchive());
    auto emit = [&out](const std::string& line) { out << line << '\n'; };
    system.trace = emit;
    sound.trace = emit;

    Game game(system, sound, store, commandLine);
    game.observer.nodeShown = [&out](int n, const std::string& picture) { out << "node " << n << ' ' << picture << '\n'; };
    game.observer.gameOver = [&out] { out << "gameover\n"; };
    game.observer.theEnd = [&out] { out << "theend\n"; };
    game.Main();

    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        if (system.Quitting()) break;
        if (c.kind == Kind::Wait) {
            system.Advance(static_cast<std::uint64_t>(c.ms));
            continue;
        }
        if (c.kind == Kind::Dump) {
            Dump(game, out);
            continue;
        }
        Window* window = system.FindWindow(c.window);
        if (!window || !window->Visible()) {
            out << "ignored: " << c.text << '\n';
            continue;
        }
        switch (c.kind) {
            case Kind::Click: window->DeliverClick(c.x, c.y); break;
            case Kind::Key:
                window->DeliverKeyDown(c.x, false);
                window->DeliverKeyUp(c.x);
                break;
            case Kind::Down: window->DeliverKeyDown(c.x, false); break;
            case Kind::Up: window->DeliverKeyUp(c.x); break;
            case Kind::Repeat: window->DeliverKeyDown(c.x, true); break;
            case Kind::Close: window->DeliverClose(); break;
            default: break;
        }
    }
    out.flush();
    return 0;
}

}  // namespace vaskar
