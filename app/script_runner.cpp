#include "app/script_runner.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/program.h"
#include "media/recording_sound_output.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/window.h"

namespace vaskar {

namespace {

bool ParseInt(const std::string& word, long long& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool ParseKey(const std::string& word, int& vk) {
    if (word == "Escape") {
        vk = 27;
        return true;
    }
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
        vk = std::toupper(static_cast<unsigned char>(word[0]));
        return true;
    }
    long long code = 0;
    if (!ParseInt(word, code) || code < 0 || code > 255) return false;
    vk = static_cast<int>(code);
    return true;
}

bool KnownWindow(const std::string& id) { return id == "launcher" || id == "game" || id == "journal"; }

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<ScriptError> ParseScript(std::istream& in, std::vector<ScriptCommand>& commands) {
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);

        ScriptCommand c;
        c.line = number;
        c.text = line;
        const std::string& verb = w[0];
        auto fail = [&](const std::string& why) { return ScriptError{number, why + ": " + line}; };
        auto needWindow = [&]() -> bool { return w.size() >= 2 && KnownWindow(w[1]); };

        if (verb == "click") {
            long long x = 0, y = 0;
            if (w.size() != 4 || !needWindow() || !ParseInt(w[2], x) || !ParseInt(w[3], y) || x < -100000 ||
                x > 100000 || y < -100000 || y > 100000) {
                return fail("expected: click launcher|game|journal X Y");
            }
            c.kind = ScriptCommand::Kind::Click;
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
        } else if (verb == "key" || verb == "down" || verb == "up" || verb == "repeat") {
            if (w.size() != 3 || !needWindow() || !ParseKey(w[2], c.x)) {
                return fail("expected: " + verb + " launcher|game|journal KEY (a letter, Escape or a code 0-255)");
            }
            c.kind = verb == "key"    ? ScriptCommand::Kind::Key
                     : verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "up"   ? ScriptCommand::Kind::Up
                                      : ScriptCommand::Kind::Repeat;
        } else if (verb == "close") {
            if (w.size() != 2 || !needWindow()) return fail("expected: close launcher|game|journal");
            c.kind = ScriptCommand::Kind::Close;
        } else if (verb == "wait") {
            if (w.size() != 2 || !ParseInt(w[1], c.ms) || c.ms < 0) return fail("expected: wait MILLISECONDS");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "dump") {
            if (w.size() != 1) return fail("expected: dump");
            c.kind = ScriptCommand::Kind::Dump;
        } else {
            return fail("unknown command");
        }
        c.window = c.kind == ScriptCommand::Kind::Wait || c.kind == ScriptCommand::Kind::Dump ? "" : w[1];
        commands.push_back(std::move(c));
    }
    return std::nullopt;
}

int RunScript(const std::vector<ScriptCommand>& commands, const std::string& commandLine, std::ostream& out) {
    HeadlessSystem system;
    RecordingSoundOutput sound;
    ResourceStore store(ResourceStore::EmbeddedArchive());
    auto emit = [&out](const std::string& line) { out << line << '\n'; };
    system.trace = emit;
    sound.trace = emit;

    Program program(system, sound, store, commandLine, emit);
    program.Start();

    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        if (system.Quitting()) break;
        if (c.kind == Kind::Wait) {
            system.Advance(static_cast<std::uint64_t>(c.ms));
            continue;
        }
        if (c.kind == Kind::Dump) {
            out << program.game.StateLine() << '\n';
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
