/*
 * Plays a program with generated or listed events and judges it after each one. The chooser looks
 * at the window on show and makes one command; the session performs it on the current program,
 * takes a view of the result and returns the first breach. Trace lines heard on the way feed the
 * statistics and the name of the last picture. Choosing and performing must alternate, because
 * each choice depends on the state the event before it left. Shrinking plays ever shorter lists
 * from a fresh session and keeps those that still break the same invariant.
 */
#include "app/monkey.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>

#include "app/program.h"
#include "app/script_runner.h"
#include "media/recording_sound_output.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/keys.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {

namespace {

// Serves both as a program's command line and, after "#! ", as the first line of a saved list.
constexpr const char* kOutlineWord = "Qzorb";

// The names in the working directory, and when it last changed.
class WorkingDirectory {
public:
    WorkingDirectory() : names_(Names()), changed_(Changed()) {}

    // Names that were not there at the start.
    std::vector<std::string> NewNames() {
        const auto changed = Changed();
        // A new name is therefore reported after the event that changed the directory, and not
        // again until the directory changes once more.
        if (changed == changed_) return {};  // a stat is cheap, a listing is not
        changed_ = changed;
        std::vector<std::string> added;
        for (const std::string& name : Names()) {
            // The search needs the order Names() sorts into. names_ stays as it was at the start,
            // so a name added since counts as new at each later change too.
            if (!std::binary_search(names_.begin(), names_.end(), name)) added.push_back(name);
        }
        return added;
    }

private:
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        // With an error code, a directory that cannot be opened gives an empty list instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::filesystem::file_time_type Changed() {
        // A failed stat gives the same minimum time each time, so two failures in a row compare as
        // no change.
        std::error_code error;
        return std::filesystem::last_write_time(".", error);
    }

    std::vector<std::string> names_;
    std::filesystem::file_time_type changed_;
};

// One program as the monkey plays it, with what its trace said last.
struct ProgramRun {
    ProgramRun(const ResourceStore& store, const std::string& commandLine, MonkeyStats& stats)
        : program(system, sound, store, commandLine, [this, &stats](const std::string& line) { Heard(line, stats); }) {
        // Started in the body, when picture is already constructed: Heard writes to it as trace
        // lines come in.
        program.Start();
    }

    void Heard(const std::string& line, MonkeyStats& stats) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        // These lines end in a picture name. "node 3 vaskarstart2c" gives number 3 and that
        // picture; a frame line has a second number to step over first.
        if (what == "node" || what == "dialogue" || what == "frame") {
            int number = 0, frame = 0;
            words >> number;
            if (what == "frame") words >> frame;
            words >> picture;
            // The line carries no age, so it is taken from the tables the game holds at the moment
            // the node is shown.
            if (what == "node") stats.ages.insert(program.game.tables().agePrefix);
            // Counted at entry 0 alone, so the later entries of a conversation do not add to the
            // number.
            if (what == "dialogue" && number == 0) ++stats.conversations;
        } else if (what == "journal") {
            int journal = 0;
            words >> journal;
            stats.journals.insert(journal);
        } else if (what == "theend") {
            ++stats.ends;
        } else if (what == "gameover") {
            ++stats.gameOvers;
        }
    }

    // The program holds on to the system and the sound output, so both are declared before it:
    // built first, destroyed last.
    HeadlessSystem system;
    RecordingSoundOutput sound;
    Program program;
    std::string picture;  // the picture the trace last put in the scene's place
};

// The monkey's programs, one after another, and the checks after each event.
class Session {
public:
    Session(bool outlineWord, ExtraCheck extra, MonkeyStats& stats)
        : store_(ResourceStore::EmbeddedArchive()), outlineWord_(outlineWord), extra_(std::move(extra)), stats_(stats) {
        StartProgram();
    }

    std::optional<Breach> Perform(const ScriptCommand& c) {
        // A program that ended is replaced only when the next event comes, so the check after the
        // ending event still sees the ended one. The next event is then performed on the new
        // program.
        if (run_->system.Quitting()) {
            outlineWord_ = !outlineWord_;
            StartProgram();
        }
        // Asked before the event is delivered, since afterwards the launcher may be hidden and the
        // hit test would find nothing.
        const bool exit = EndsProgram(c);
        if (c.window == "launcher" && c.kind == ScriptCommand::Kind::Click &&
            Hit(run_->program.launcher.window, c) == &run_->program.launcher.playButton()) {
            ++stats_.games;
        }
        if (c.kind == ScriptCommand::Kind::Wait) {
            // At the end of time the clock is left where it is; the wait then only runs the
            // checks.
            if (run_->system.NowMs() != System::kEndOfTime) run_->system.Advance(c.ms);
        } else {
            DeliverInput(run_->system, c);
        }

        GameView view = ObserveGame(run_->program, run_->sound, run_->picture);
        view.newFiles = directory_.NewNames();
        view.ended = run_->system.Quitting();
        view.endedByLauncher = exit;
        // Looked at before the other invariants, so a message is reported under this phrase
        // whatever else is broken. Its text goes into the detail, which keeps the phrase the same
        // for Shrink to compare.
        if (!run_->system.Messages().empty()) {
            return Breach{"every picture the game shows is found", "message " + run_->system.Messages().front()};
        }
        if (auto breach = BrokenInvariant(view)) return breach;
        // The further check sees only running programs, while the built-in invariants also judge
        // the view of an ended one.
        if (extra_ && !view.ended) return extra_(view);
        return std::nullopt;
    }

    const Program& program() const { return run_->program; }
    const HeadlessSystem& system() const { return run_->system; }

private:
    void StartProgram() {
        // Destroys the old program before the new one is built; assigning alone would have both
        // alive for a while.
        run_.reset();
        run_ = std::make_unique<ProgramRun>(store_, outlineWord_ ? kOutlineWord : "", stats_);
        ++stats_.programs;
    }

    static const Control* Hit(const Window& window, const ScriptCommand& c) {
        // Tests the middle of the pixel, the same point PixelSpan counts by. Null for a hidden
        // window or a miss, which equals no button's address.
        return window.Visible() ? window.HitTest(PixelCentreTwips(c.x), PixelCentreTwips(c.y)) : nullptr;
    }

    // Whether the event is one of the launcher's two ways out.
    bool EndsProgram(const ScriptCommand& c) const {
        const Launcher& launcher = run_->program.launcher;
        // A close or click sent to a hidden launcher is no way out, so a program that ends on one
        // is not marked as ended by the launcher.
        if (c.window != "launcher" || !launcher.window.Visible()) return false;
        return c.kind == ScriptCommand::Kind::Close ||
               (c.kind == ScriptCommand::Kind::Click && Hit(launcher.window, c) == &launcher.exitButton());
    }

    const ResourceStore store_;
    // Whether the program now running has the word; turned over at each restart.
    bool outlineWord_;
    ExtraCheck extra_;
    MonkeyStats& stats_;
    // Built before the constructor's body starts the first program, so files that program makes
    // count as new.
    WorkingDirectory directory_;
    // Declared last and so destroyed first, while the store and the statistics it refers to still
    // exist.
    std::unique_ptr<ProgramRun> run_;
};

// Events are made by parsing a script line, the way a saved list is read, so a replay gets the
// same commands. A line that yields no command makes at(0) throw.
ScriptCommand Command(const std::string& line) {
    std::istringstream in(line);
    std::vector<ScriptCommand> commands;
    ParseScript(in, commands);
    return commands.at(0);
}

std::string KeyName(int vk) {
    // Only letters and Escape have names here. The digit key 48 is written "48", not "0", which
    // would be another key code.
    if (vk >= vk::kA && vk <= vk::kZ) return std::string(1, static_cast<char>(vk));
    if (vk == vk::kEscape) return "Escape";
    return std::to_string(vk);
}

// Chooses the monkey's events. Most clicks land inside something that can be
// clicked, so that the play gets past the first age.
class Chooser {
public:
    explicit Chooser(std::uint64_t seed) : random_(seed) {}

    ScriptCommand Next(const Session& session) {
        const Window* shown = Shown(session.system());
        if (!shown) return Command("wait 1");  // the program has ended: a new one starts
        const std::string w = shown->id;
        // The key goes to the window it was pressed in, even if another is on show by now.
        if (held_ && Chance(40)) return Command((Chance(50) ? "repeat " : "up ") + heldWindow_ + " " + KeyName(*held_));

        // Out of 1000: 660 clicks on a target, 100 clicks anywhere, 120 waits, 111 keys, 1 for
        // closing and 8 clicks in a window picked blindly.
        const int roll = Below(1000);
        if (roll < 660) {
            if (auto click = ClickInside(*shown, session)) return *click;
            return Command("wait " + std::to_string(1 + Below(1500)));  // nothing to click: the opening, a sequence
        }
        if (roll < 760) {  // anywhere, a little beyond the edges too
            // A window 640 pixels wide gives columns from -20 to 659, so both edges are
            // overstepped by up to 20.
            const int width = shown->clientWidth / kTwipsPerPixel, height = shown->clientHeight / kTwipsPerPixel;
            return Click(w, Below(width + 40) - 20, Below(height + 40) - 20);
        }
        if (roll < 880) return Command("wait " + std::to_string(1 + Below(Chance(60) ? 1200 : 6000)));
        if (roll < 991) return Key(Chance(95) ? w : kWindows[Below(3)]);
        // One roll in 1000, and then only 30 times in 100: about 3 closes in 10,000 rolls. The
        // other 70 become the wait below.
        if (roll < 992 && Chance(30)) return Command("close " + w);
        if (roll < 992) return Command("wait " + std::to_string(1 + Below(1200)));
        // A window that is not on show: nothing may happen.
        return Click(kWindows[Below(3)], Below(600), Below(400));
    }

private:
    static constexpr const char* kWindows[] = {"launcher", "game", "journal"};

    // n must be above 0, or the remainder divides by zero. Plain remainder depends on the
    // generator alone, whereas a standard distribution may give other numbers in another library.
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    static const Window* Shown(const HeadlessSystem& system) {
        if (system.Quitting()) return nullptr;
        for (const Window* window : system.Windows()) {
            if (window->Visible()) return window;
        }
        return nullptr;
    }

    // The first and last pixel whose middle lies inside [start, start +
    // length) twips and inside the window's `limit` twips.
    static std::optional<std::pair<int, int>> PixelSpan(int start, int length, int limit) {
        // Rounds down for negative values too, where C++ rounds towards zero: floorDiv(-1, 15) is
        // -1, not 0. Controls may start left of or above the window.
        auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        const int half = kTwipsPerPixel / 2;
        // The first pixel rounds up and the last rounds down. If a pixel were 15 twips, a start of
        // 30 and length of 45 would give pixels 2 to 4, with middles 37, 52 and 67.
        const int first = std::max(0, floorDiv(start - half + kTwipsPerPixel - 1, kTwipsPerPixel));
        const int last = std::min(limit / kTwipsPerPixel - 1, floorDiv(start + length - 1 - half, kTwipsPerPixel));
        // A narrow control can lie between two pixel middles, or wholly outside the window, and
        // then no click can reach it.
        if (last < first) return std::nullopt;
        return std::pair{first, last};
    }

    static ScriptCommand Click(const std::string& w, int x, int y) {
        return Command("click " + w + " " + std::to_string(x) + " " + std::to_string(y));
    }

    ScriptCommand Key(const std::string& w) {
        const int pick = Below(100);
        // S gets 30 in 100, X 35 and Escape 0.3; the rest is any code from 0 to 255, which may be
        // one of these again.
        const int vk = pick < 30 ? vk::kS : pick < 65 ? vk::kX : pick < 66 && Chance(30) ? vk::kEscape : Below(256);
        const int how = Below(100);
        if (how < 20) {
            // Only the latest key pressed down is remembered, with its window, for Next to repeat
            // or release.
            held_ = vk;
            heldWindow_ = w;
            return Command("down " + w + " " + KeyName(vk));
        }
        if (how < 30) return Command("repeat " + w + " " + KeyName(vk));
        return Command("key " + w + " " + KeyName(vk));
    }

    // A click at a pixel inside a control that takes clicks; the launcher's
    // buttons weighted towards play.
    std::optional<ScriptCommand> ClickInside(const Window& window, const Session& session) {
        std::vector<std::pair<const Control*, int>> targets;
        const Launcher& launcher = session.program().launcher;
        for (const Control* c : window.DrawOrder()) {
            if (!c->Clickable()) continue;
            // Weights are relative to one another: with just the three launcher buttons, exit
            // would be picked 20 times in 740.
            int weight = 100;
            if (c == &launcher.playButton()) weight = 600;
            if (c == &launcher.creditsButton()) weight = 120;
            if (c == &launcher.exitButton()) weight = 20;
            // Falls with each try: 1000 at first, 500 after one, 100 after nine. From 1000 tries
            // on, the whole-number division gives 0 and the hotspot is no longer picked.
            if (const auto way = HotspotWay(session, *c)) weight = 1000 / (1 + tried_[*way]);
            targets.emplace_back(c, weight);
        }
        int total = 0;
        for (const auto& [c, weight] : targets) total += weight;
        // Covers both an empty list and one whose weights have all reached 0, and keeps Below from
        // dividing by zero.
        if (total == 0) return std::nullopt;
        int roll = Below(total);
        for (const auto& [c, weight] : targets) {
            // Walks the weights until the roll goes negative. With weights 100 and 600, a roll of
            // 250 leaves 150 after the first and falls below 0 at the second. A weight of 0 can
            // never be picked.
            if ((roll -= weight) >= 0) continue;
            // Counted when picked, before the click is carried out, so a hotspot that leads
            // nowhere also loses weight.
            if (const auto way = HotspotWay(session, *c)) ++tried_[*way];
            const auto columns = PixelSpan(c->left, c->width, window.clientWidth);
            const auto rows = PixelSpan(c->top, c->height, window.clientHeight);
            if (!columns || !rows) return std::nullopt;
            return Click(window.id, columns->first + Below(columns->second - columns->first + 1),
                         rows->first + Below(rows->second - rows->first + 1));
        }
        return std::nullopt;
    }

    // A game hotspot as where it leads: the age and the action code (a node
    // shown silently counts as that node). Places seldom gone to are gone to
    // first, so that the play reaches every age and finds its way through
    // the puzzles, where a wrong choice leads back to a place often seen.
    static std::optional<std::string> HotspotWay(const Session& session, const Control& c) {
        const GameWindow& game = session.program().game;
        const auto hotspots = game.presenter().hotspots();
        const auto it = std::find(hotspots.begin(), hotspots.end(), &c);
        const int n = game.nodeOnShow();
        // The node number is checked before it indexes the table below; a control that is no
        // hotspot keeps its fixed weight.
        if (it == hotspots.end() || !game.tables().HasNode(n)) return std::nullopt;
        int code = game.tables()
                       .nodeTable[static_cast<std::size_t>(n)]
                       .target[static_cast<std::size_t>(it - hotspots.begin())];
        // Code 812 becomes 12, so the silent and the ordinary way to node 12 share one count.
        if (code >= 800 && code < 900) code -= 800;
        return game.tables().agePrefix + " " + std::to_string(code);
    }

    std::mt19937_64 random_;
    // Tries by way, kept for the whole run: a new program goes on favouring the ways seldom tried
    // in earlier ones.
    std::map<std::string, int> tried_;
    std::optional<int> held_;
    std::string heldWindow_;
};

MonkeyRun Play(const EventList& list, const ExtraCheck& extra) {
    MonkeyRun run;
    run.list.outlineWord = list.outlineWord;
    Session session(list.outlineWord, extra, run.stats);
    for (std::size_t i = 0; i < list.events.size(); ++i) {
        // Recorded before it is performed, so the failing event is the last of the returned list
        // and those after it are dropped.
        run.list.events.push_back(list.events[i]);
        if (auto breach = session.Perform(list.events[i])) {
            run.failure = MonkeyFailure{i, *breach};
            break;
        }
    }
    return run;
}

}  // namespace

MonkeyRun RunMonkey(std::uint64_t seed, std::size_t events, const ExtraCheck& extra) {
    MonkeyRun run;
    // Odd seeds start with the outline word, even ones without it.
    run.list.outlineWord = seed % 2 == 1;
    Session session(run.list.outlineWord, extra, run.stats);
    Chooser chooser(seed);
    for (std::size_t i = 0; i < events; ++i) {
        run.list.events.push_back(chooser.Next(session));
        if (auto breach = session.Perform(run.list.events.back())) {
            run.failure = MonkeyFailure{i, *breach};
            break;
        }
    }
    return run;
}

MonkeyRun Replay(const EventList& list, const ExtraCheck& extra) { return Play(list, extra); }

EventList Shrink(const EventList& list, const ExtraCheck& extra) {
    const MonkeyRun first = Play(list, extra);
    // A list that breaks nothing comes back unchanged.
    if (!first.failure) return list;
    // The phrase is compared and not the detail, which may differ once events are left out.
    const std::string invariant = first.failure->breach.invariant;
    auto fails = [&](const std::vector<ScriptCommand>& events) {
        // Each trial plays from the start in a new session, so the cost of shrinking is a full
        // replay per chunk tried.
        const MonkeyRun run = Play(EventList{list.outlineWord, events}, extra);
        return run.failure && run.failure->breach.invariant == invariant;
    };

    // Delta debugging: leave out ever smaller chunks while the failure stays.
    std::vector<ScriptCommand> events = first.list.events;
    std::size_t chunks = 2;
    while (events.size() >= 2) {
        // Rounded up so the chunks cover the whole list: 10 events in 4 chunks make 3, 3, 3 and 1.
        const std::size_t size = (events.size() + chunks - 1) / chunks;
        bool smaller = false;
        for (std::size_t start = 0; start < events.size(); start += size) {
            std::vector<ScriptCommand> rest(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
            rest.insert(rest.end(), events.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, events.size())),
                        events.end());
            if (!fails(rest)) continue;
            // The failure may now come sooner: keep only what leads to it.
            events = Play(EventList{list.outlineWord, rest}, extra).list.events;
            // One chunk is gone, so one fewer keeps the size about the same; below 2, the only
            // chunk would be the whole list.
            chunks = std::max<std::size_t>(chunks - 1, 2);
            smaller = true;
            break;
        }
        if (smaller) continue;
        // Each single event has been tried and none could go, which is what ends the search.
        if (size == 1) break;
        // Never more chunks than events. With 10 events that stay, the count goes 2, 4, 8, 10 and
        // the size 5, 3, 2, 1.
        chunks = std::min(chunks * 2, events.size());
    }
    return EventList{list.outlineWord, events};
}

void WriteEventList(const EventList& list, std::ostream& out) {
    if (list.outlineWord) out << "#! " << kOutlineWord << '\n';
    for (const ScriptCommand& c : list.events) out << c.text << '\n';
}

std::optional<EventList> ReadEventList(const std::string& path, std::string& error) {
    EventList list;
    if (auto problem = ReadScriptFile(path, list.events)) {
        error = (problem->line > 0 ? "line " + std::to_string(problem->line) + ": " : std::string()) + problem->message;
        return std::nullopt;
    }
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    // The file is opened again just for its first line, which must match exactly; any other first
    // line means no outline word.
    list.outlineWord = first == std::string("#! ") + kOutlineWord;
    return list;
}

std::string DescribeStats(const MonkeyStats& stats) {
    std::string text = "ages visited:";
    // Sets print each age and journal once, in sorted order, and nothing after the colon when
    // empty.
    for (const std::string& age : stats.ages) text += " " + age;
    text += "\njournals opened:";
    for (int journal : stats.journals) text += " " + std::to_string(journal);
    text += "\nprograms " + std::to_string(stats.programs) + ", games " + std::to_string(stats.games) +
            ", conversations " + std::to_string(stats.conversations) + ", end pictures " + std::to_string(stats.ends) +
            ", game-over pictures " + std::to_string(stats.gameOvers) + "\n";
    return text;
}

}  // namespace vaskar
