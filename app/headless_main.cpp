// vaskar-headless SCRIPT [-- WORD...]: plays the game from a script, without
// a display, and prints the trace on standard output. SCRIPT "-" is standard
// input. Exit status: 0 played, 2 usage, 3 a malformed line, 4 the script
// could not be read, 5 the trace could not be written (in every mode).
//
// vaskar-headless --check: walks every age's tables and searches every game
// state for the endings; prints its findings and the shortest ways, and
// exits 1 on any finding.
//
// vaskar-headless --walkthrough WAY: prints the script of one of those ways.
//
// vaskar-headless --contact-sheet FILE.png: draws every picture of the
// resources, labelled with its name, into one PNG; exits 1 if it cannot.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/script_runner.h"
#include "app/walkthrough.h"
#include "app/world_checker.h"
#ifdef VASKAR_WITH_CONTACT_SHEET
#include "media/contact_sheet.h"
#endif
#include "media/resource_store.h"
#include "platform/printable.h"
#include "platform/standard_streams.h"

namespace {
constexpr int kUsage = 2;
constexpr int kMalformed = 3;
constexpr int kUnreadable = 4;
constexpr int kUnwritten = 5;

constexpr const char* kUsageText =
    "usage: vaskar-headless SCRIPT [-- WORD...]\n       vaskar-headless --check\n"
    "       vaskar-headless --walkthrough tour|tour-without-key|amerak|end|gameover\n"
    "       vaskar-headless --contact-sheet FILE.png\n";

// Whatever a mode printed must have reached standard output whole.
int Written(int status) {
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "vaskar-headless: cannot write standard output\n";
    return kUnwritten;
}

int Play(int argc, char** argv) {
    const std::string commandLine = vaskar::ArgumentText(argc, argv, 3);
    const std::string path = argv[1];
    const std::string shown = path == "-" ? "standard input" : vaskar::EscapeBytes(path);
    std::vector<vaskar::ScriptCommand> commands;
    if (auto error = vaskar::ReadScriptFile(path, commands)) {
        if (error->kind == vaskar::ScriptError::Kind::Unreadable) {
            std::cerr << "vaskar-headless: cannot read " << shown << ": " << error->message << '\n';
            return kUnreadable;
        }
        std::cerr << shown << ":" << error->line << ": " << error->message << '\n';
        return kMalformed;
    }
    return vaskar::RunScript(commands, commandLine, std::cout);
}
}  // namespace

int CheckTheWorld() {
    vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    const vaskar::World world(vaskar::GameWorldSource(store), store);
    const vaskar::WorldReport report =
        vaskar::CheckWorld(world, vaskar::GameExceptions(), vaskar::GamePuzzleTable(store));
    vaskar::PrintReport(world, report, std::cout);
    return report.findings.empty() ? 0 : 1;
}

// The ways the walkthroughs take, by name.
int Walkthrough(const std::string& name) {
    const std::pair<const char*, vaskar::Goal> ways[] = {
        {"tour", vaskar::Goal::GrandTour},
        {"tour-without-key", vaskar::Goal::GrandTourWithoutKey},
        {"amerak", vaskar::Goal::GameOverByBook},
        {"end", vaskar::Goal::TheEnd},
        {"gameover", vaskar::Goal::GameOverInConversation},
    };
    for (const auto& [word, goal] : ways) {
        if (name != word) continue;
        vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
        const vaskar::World world(vaskar::GameWorldSource(store), store);
        const vaskar::WorldReport report = vaskar::CheckWorld(world, vaskar::GameExceptions());
        const auto path = report.shortest.find(goal);
        if (path == report.shortest.end()) {
            std::cerr << "vaskar-headless: no way to " << vaskar::GoalName(goal) << '\n';
            return 1;
        }
        std::cout << vaskar::WalkthroughScript(world, path->second,
                                               std::string("The shortest way to ") + vaskar::GoalName(goal));
        return 0;
    }
    std::cerr << "vaskar-headless: no walkthrough called " << name
              << " (tour, tour-without-key, amerak, end, gameover)\n";
    return kUsage;
}

int ContactSheet(const std::string& file) {
#ifdef VASKAR_WITH_CONTACT_SHEET
    const vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    if (const auto error = vaskar::WriteContactSheet(store, file)) {
        std::cerr << "vaskar-headless: contact sheet: " << *error << '\n';
        return 1;
    }
    return 0;
#else
    // The browser build has no cairo to draw it with.
    std::cerr << "vaskar-headless: this build draws no contact sheet (" << vaskar::EscapeBytes(file) << ")\n";
    return 1;
#endif
}

int main(int argc, char** argv) {
    vaskar::EnsureStandardStreams();
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (argc == 2 && mode == "--check") return Written(CheckTheWorld());
    if (argc == 3 && mode == "--contact-sheet") return ContactSheet(argv[2]);
    if (argc == 3 && mode == "--walkthrough") return Written(Walkthrough(argv[2]));
    // Any other option (--help, a mode without its operand) is a usage error;
    // a script whose name starts with "--" can be given as ./--NAME.
    if (argc < 2 || (mode.starts_with("--") && mode != "--") || (argc > 2 && std::string(argv[2]) != "--")) {
        std::cerr << kUsageText;
        return kUsage;
    }
    return Written(Play(argc, argv));
}
