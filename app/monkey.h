// The monkey: a seeded random player on the headless backend. It clicks
// (mostly inside what can be clicked, sometimes anywhere), presses, holds
// and repeats keys, waits on the virtual clock and closes windows, over as
// many games from the launcher as its events allow, and checks the
// invariants of invariants.h after every event. Its events are lines of the
// headless player's script language, so a failing list can be read, kept
// and played again.
//
// A program that ends through the launcher is followed by a new one; the
// first program gets the outline word on its command line when the list
// asks for it, and each later one the other way, so X does something in
// every other program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/invariants.h"
#include "app/script_reader.h"

namespace vaskar {

// A further check, for tests: breaks the run like an invariant when it
// returns a breach.
using ExtraCheck = std::function<std::optional<Breach>(const GameView&)>;

struct EventList {
    bool outlineWord = false;  // the first program's command line is the outline word
    std::vector<ScriptCommand> events;
};

struct MonkeyFailure {
    std::size_t event = 0;  // the event (from 0) after which the invariant broke
    Breach breach;
};

// How far the play got.
struct MonkeyStats {
    std::set<std::string> ages;  // age prefixes of the nodes shown
    std::set<int> journals;      // journals opened
    int programs = 0, games = 0, conversations = 0, ends = 0, gameOvers = 0;
};

struct MonkeyRun {
    EventList list;  // the events carried out, up to the failing one
    std::optional<MonkeyFailure> failure;
    MonkeyStats stats;
};

// Plays `events` random events chosen from `seed`, stopping at the first
// broken invariant.
MonkeyRun RunMonkey(std::uint64_t seed, std::size_t events, const ExtraCheck& extra = {});

// Plays a list again, checking as the monkey does.
MonkeyRun Replay(const EventList& list, const ExtraCheck& extra = {});

// A shorter list that still breaks the same invariant: no single event of it
// can be left out without the failure going away (delta debugging). `list`
// must fail.
EventList Shrink(const EventList& list, const ExtraCheck& extra = {});

// The list as a script: "#! Qzorb" first when the outline word is given,
// then one event a line.
void WriteEventList(const EventList& list, std::ostream& out);
// Reads a list written so; nothing (and `error` set) for a malformed one.
std::optional<EventList> ReadEventList(const std::string& path, std::string& error);

std::string DescribeStats(const MonkeyStats& stats);

}  // namespace vaskar
