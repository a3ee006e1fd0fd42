// vaskar-monkey [--seed N] [--events N] [--shrink] [--save FILE]
// vaskar-monkey --replay FILE [--shrink] [--save FILE]
//
// Plays the game at random on the headless backend (monkey.h) and checks
// its invariants after every event. On a broken invariant it prints the
// seed, the event, the invariant and the event list (into FILE with
// --save), and exits 1; with --shrink it then prints the shortest failing
// list it finds. --replay plays a list written so again. Exit status 0 when
// every invariant held, 2 for a usage error.
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/monkey.h"
#include "platform/standard_streams.h"

namespace {

constexpr int kBroken = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: vaskar-monkey [--seed N] [--events N] [--shrink] [--save FILE]\n"
    "       vaskar-monkey --replay FILE [--shrink] [--save FILE]\n";

bool Number(const char* text, std::uint64_t& value) {
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, value);
    return error == std::errc() && last == end && last != text;
}

struct Options {
    std::uint64_t seed = 1;
    std::uint64_t events = 10000;
    bool shrink = false;
    std::string replay, save;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool operand = i + 1 < argc;
        if (word == "--shrink") {
            options.shrink = true;
        } else if (word == "--seed" && operand) {
            if (!Number(argv[++i], options.seed)) return false;
        } else if (word == "--events" && operand) {
            if (!Number(argv[++i], options.events)) return false;
        } else if (word == "--replay" && operand) {
            options.replay = argv[++i];
        } else if (word == "--save" && operand) {
            options.save = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

int Report(const Options& options, const vaskar::MonkeyRun& run) {
    const std::string source =
        options.replay.empty() ? "seed " + std::to_string(options.seed) : "replay of " + options.replay;
    if (!run.failure) {
        std::cout << "monkey: " << source << ", " << run.list.events.size() << " events, every invariant held\n"
                  << vaskar::DescribeStats(run.stats);
        return 0;
    }
    const vaskar::MonkeyFailure& failure = *run.failure;
    std::cout << "monkey: " << source << ": event " << failure.event + 1 << " (" << run.list.events[failure.event].text
              << ") broke the invariant: " << failure.breach.invariant << " (" << failure.breach.detail << ")\n"
              << vaskar::DescribeStats(run.stats);
    if (options.save.empty()) {
        std::cout << "the events, one a line:\n";
        vaskar::WriteEventList(run.list, std::cout);
    } else {
        std::ofstream file(options.save);
        vaskar::WriteEventList(run.list, file);
        std::cout << "the events are in " << options.save << (file ? "" : " (which could not be written)") << '\n';
    }
    if (options.shrink) {
        const vaskar::EventList shortest = vaskar::Shrink(run.list);
        std::cout << "the shortest failing list found (" << shortest.events.size() << " events):\n";
        vaskar::WriteEventList(shortest, std::cout);
    }
    return kBroken;
}

}  // namespace

int main(int argc, char** argv) {
    vaskar::EnsureStandardStreams();
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << kUsageText;
        return kUsage;
    }
    if (!options.replay.empty()) {
        std::string error;
        const auto list = vaskar::ReadEventList(options.replay, error);
        if (!list) {
            std::cerr << "vaskar-monkey: " << options.replay << ": " << error << '\n';
            return kUsage;
        }
        return Report(options, vaskar::Replay(*list));
    }
    return Report(options, vaskar::RunMonkey(options.seed, options.events));
}
