// vaskar-headless SCRIPT [-- WORD...]: plays the game from a script, without
// a display, and prints the trace on standard output. SCRIPT "-" is standard
// input. Exit status: 0 played, 2 usage, 3 a malformed line, 4 the script
// could not be read.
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
#include "media/contact_sheet.h"
#include "media/resource_store.h"

namespace {
constexpr int kUsage = 2;
constexpr int kMalformed = 3;
constexpr int kUnreadable = 4;
}  // namespace

int CheckTheWorld() {
    vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    const vaskar::World world(vaskar::GameWorldSource(store), store);
    const vaskar::WorldReport report = vaskar::CheckWorld(world, vaskar::GameExceptions());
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
        std::cout << vaskar::WalkthroughScript(world, path->second, std::string("The shortest way to ") +
                                                                      vaskar::GoalName(goal));
        return 0;
    }
    std::cerr << "vaskar-headless: no walkthrough called " << name << " (tour, tour-without-key, amerak, end, gameover)\n";
    return kUsage;
}

int ContactSheet(const std::string& file) {
    const vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    if (const auto error = vaskar::WriteContactSheet(store, file)) {
        std::cerr << "vaskar-headless: contact sheet: " << *error << '\n';
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--check") return CheckTheWorld();
    if (argc == 3 && std::string(argv[1]) == "--contact-sheet") return ContactSheet(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--walkthrough") return Walkthrough(argv[2]);
    if (argc < 2 || (argc > 2 && std::string(argv[2]) != "--")) {
        std::cerr << "usage: vaskar-headless SCRIPT [-- WORD...]\n       vaskar-headless --check\n"
                     "       vaskar-headless --walkthrough tour|tour-without-key|amerak|end|gameover\n"
                     "       vaskar-headless --contact-sheet FILE.png\n";
        return kUsage;
    }
    const std::string commandLine = vaskar::ArgumentText(argc, argv, 3);
    const std::string path = argv[1];
    std::vector<vaskar::ScriptCommand> commands;
    if (auto error = vaskar::ReadScriptFile(path, commands)) {
        if (error->kind == vaskar::ScriptError::Kind::Unreadable) {
            std::cerr << "vaskar-headless: cannot read " << (path == "-" ? "standard input" : path) << ": "
                      << error->message << '\n';
            return kUnreadable;
        }
        std::cerr << path << ":" << error->line << ": " << error->message << '\n';
        return kMalformed;
    }
    return vaskar::RunScript(commands, commandLine, std::cout);
}
