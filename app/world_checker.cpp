/*
 * Checks a world in four passes that add to one report. TableChecker first reads each age's tables
 * row by row, and ReachableNodes then looks within each age for nodes that no click leads to,
 * under every setting of the puzzle flags. CheckWorld next searches the states a new game can
 * really get into, keeping the first path to each goal, and ProveClueFirst repeats such a search
 * for each puzzle while staying out of its solved states. Problems are collected as text and do
 * not stop the run; PrintReport writes everything out at the end.
 */
#include "app/world_checker.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

namespace vaskar {

namespace {

// At 15 twips to the pixel this is 635 x 420 pixels.
constexpr int kWindowWidth = 9525;  // twips, the game window's client area
constexpr int kWindowHeight = 6300;

std::string AgeName(const World& world, std::int16_t age) {
    if (age == World::kCreditsAge) return "credits";
    const SceneTables* tables = world.Tables(age);
    return (tables ? tables->agePrefix : std::string("?")) + " (" + std::to_string(age) + ")";
}

// Every combination of the puzzle flags, so that both branches of each flag
// choice are looked at.
std::vector<GameState> AllFlagStates() {
    std::vector<Flag> puzzle;
    for (const FlagInfo& flag : kFlags) {
        if (IsPuzzleFlag(flag)) puzzle.push_back(flag.flag);
    }
    std::vector<GameState> states;
    // Bit i of the counter is the value of puzzle[i], so with three flags the counter runs from 0
    // to 7, and 5 sets the first and the third. Each further puzzle flag doubles the states, and
    // with them the work of the callers.
    for (unsigned bits = 0; bits < (1u << puzzle.size()); ++bits) {
        GameState s;
        for (std::size_t i = 0; i < puzzle.size(); ++i) s.Set(puzzle[i], (bits >> i) & 1u);
        states.push_back(s);
    }
    return states;
}

// Keeps references to the world, the findings and the exceptions, so all three must outlive it.
// Check sets the name and age that the helpers use, which lets one checker serve one age after
// another.
class TableChecker {
public:
    TableChecker(const World& world, std::vector<std::string>& findings, const WorldExceptions& exceptions)
        : world_(world), findings_(findings), exceptions_(exceptions) {}

    void Check(std::int16_t age, const SceneTables& tables, const std::string& name) {
        // Set before anything is looked at, because Find puts this name in front of each finding.
        name_ = name;
        age_ = age;
        if (tables.rowsDropped > 0) {
            Find(std::to_string(tables.rowsDropped) + " hotspots, frames or answers beyond a record's room");
        }
        for (std::size_t n = 0; n < tables.nodeTable.size(); ++n) CheckNode(age, tables, n);
        for (std::size_t s = 0; s < tables.animationTable.size(); ++s) {
            const AnimationSequence& sequence = tables.animationTable[s];
            // lastFrame is the index of the last frame, so at least one frame is looked at for
            // each sequence.
            for (std::size_t k = 0; k <= sequence.lastFrame; ++k) {
                Picture(sequence.framePicture[k], "sequence " + std::to_string(s) + " frame " + std::to_string(k));
            }
            if (!tables.HasNode(sequence.nextNode)) {
                Find("sequence " + std::to_string(s) + " ends on node " + std::to_string(sequence.nextNode) +
                     ", which the age lacks");
            }
        }
        for (std::size_t d = 0; d < tables.dialogueTable.size(); ++d) CheckEntry(age, tables, d);
    }

private:
    void Find(const std::string& what) { findings_.push_back(name_ + ": " + what); }

    // World decodes a picture once, but the finding is made per use: a missing picture shared by
    // three nodes is reported three times, each with its own place.
    void Picture(const std::string& picture, const std::string& where) {
        if (!world_.PictureSize(picture)) Find(where + ": picture " + picture + " is missing or cannot be read");
    }

    // A code that leads nowhere under some flags is reported once.
    void Target(std::int16_t age, const std::string& where, std::int16_t code, bool fromDialogue, int place) {
        for (const GameState& flags : AllFlagStates()) {
            GameSnapshot at{age, fromDialogue, static_cast<std::int16_t>(place), flags, 0};
            // The key rule can turn an answer's code into another one depending on the flags. The
            // finding therefore names the code that was really followed, which may differ from the
            // one in the table.
            const std::int16_t given = fromDialogue ? AnswerCode(code, flags, world_.source().rules) : code;
            if (world_.Follow(at, given, fromDialogue).action.kind == Action::Kind::Nothing) {
                Find(where + ": target " + std::to_string(given) + " names nothing of the age");
                return;
            }
        }
    }

    void CheckNode(std::int16_t age, const SceneTables& tables, std::size_t n) {
        const SceneNode& node = tables.nodeTable[n];
        const std::string where = "node " + std::to_string(n);
        Picture(node.pictureName, where);
        const auto size = world_.PictureSize(node.pictureName);
        // A width or height of 0 in the table states no size and is accepted. An unreadable
        // picture has been reported just above and is not compared.
        if (size && ((node.pictureWidth != 0 && node.pictureWidth != size->first) ||
                     (node.pictureHeight != 0 && node.pictureHeight != size->second))) {
            Find(where + ": picture " + node.pictureName + " is " + std::to_string(size->first) + " x " +
                 std::to_string(size->second) + ", its table says " + std::to_string(node.pictureWidth) + " x " +
                 std::to_string(node.pictureHeight));
        }
        // Pictures are measured in pixels and hotspots in twips, hence the factor 15. If the
        // picture cannot be read, 360 x 270 pixels is assumed so that the hotspots can still be
        // checked.
        const int width = size ? size->first * 15 : 5400;
        const int height = size ? size->second * 15 : 4050;
        // The picture is centred across the window and sits 250 twips above the middle. At 5400 x
        // 4050 twips, left is (9525 - 5400) / 2 = 2062 and top is 1125 - 250 = 875. Hotspot
        // positions count from this corner.
        const int left = (kWindowWidth - width) / 2;
        const int top = (kWindowHeight - height) / 2 - 250;
        for (std::size_t i = 0; i <= node.lastHotspot; ++i) {
            const std::string spot = where + " hotspot " + std::to_string(i);
            Target(age, spot, node.target[i], false, static_cast<int>(n));
            const int l = left + node.left[i];
            const int t = top + node.top[i];
            // kFullSize stands for the picture's own width or height, so it has to be replaced
            // before the edges are added up.
            const int w = node.width[i] == kFullSize ? width : node.width[i];
            const int h = node.height[i] == kFullSize ? height : node.height[i];
            // Tested before the exceptions, which excuse a hotspot that is too large but not an
            // empty one.
            if (w <= 0 || h <= 0) {
                Find(spot + " is empty");
            } else if ((l < 0 || t < 0 || l + w > kWindowWidth || t + h > kWindowHeight) &&
                       !exceptions_.hotspotsBeyondTheWindow.count({age_, static_cast<int>(n), static_cast<int>(i)})) {
                // With l at 9525 or more nothing of the hotspot shows, so it is outside. With l =
                // 9000 and w = 1000 it ends at 10000 and is partly outside. Touching an edge from
                // beyond counts as outside.
                Find(spot + " lies " +
                     (l >= kWindowWidth || t >= kWindowHeight || l + w <= 0 || t + h <= 0 ? "outside"
                                                                                          : "partly outside") +
                     " the window");
            }
        }
    }

    void CheckEntry(std::int16_t age, const SceneTables& tables, std::size_t d) {
        const DialogueEntry& entry = tables.dialogueTable[d];
        const std::string where = "entry " + std::to_string(d);
        Picture(entry.pictureName, where);
        if (entry.text.empty()) Find(where + " has no words");
        for (std::size_t i = 0; i <= entry.lastAnswer; ++i) {
            const std::string answer = where + " answer " + std::to_string(i);
            Picture(entry.answerPicture[i], answer);
            // The entry's number goes along as the place, and `true` makes Target apply the key
            // rule.
            Target(age, answer, entry.answerTarget[i], true, static_cast<int>(d));
        }
    }

    const World& world_;
    std::vector<std::string>& findings_;
    const WorldExceptions& exceptions_;
    std::string name_;
    int age_ = 0;
};

// The nodes of one age that some click leads to, from where the player
// arrives, over every combination of flags.
std::set<int> ReachableNodes(const World& world, std::int16_t age, const std::vector<int>& arrivals) {
    // Nodes and dialogue entries are numbered separately, so node 4 and entry 4 need a set each.
    // Only nodes are returned; entries are followed because their answers can lead to nodes.
    std::set<int> nodes;
    std::set<int> entries;
    std::deque<GameSnapshot> queue;
    for (int n : arrivals) {
        // An arrival counts as reached without any click. Several links may arrive at the same
        // node, which is queued once.
        if (nodes.insert(n).second) queue.push_back(GameSnapshot{age, false, static_cast<std::int16_t>(n), {}, 0});
    }
    const std::vector<GameState> flagStates = AllFlagStates();
    while (!queue.empty()) {
        GameSnapshot at = queue.front();
        queue.pop_front();
        // Saved first, because at.flags is overwritten for each combination below.
        const GameState arrived = at.flags;
        for (const GameState& flags : flagStates) {
            // The puzzle flags of each combination, the small pictures as they came.
            at.flags = flags;
            for (const FlagInfo& flag : kFlags) {
                if (!IsPuzzleFlag(flag)) at.flags.Set(flag.flag, arrived[flag.flag]);
            }
            for (const WorldStep& step : world.Steps(at)) {
                // Clicks into another age are dropped here. Ways back into this age are covered by
                // the arrivals, which include those of all links to it.
                if (step.ending != Ending::None || step.to.age != age) continue;
                auto& seen = step.to.inDialogue ? entries : nodes;
                // The place alone decides whether it is new, since each place taken from the queue
                // is tried with all puzzle flags anyway. This keeps the search far smaller than
                // one over whole states.
                if (seen.insert(step.to.place).second) {
                    GameSnapshot next = step.to;
                    queue.push_back(next);
                }
            }
        }
    }
    return nodes;
}

bool Reaches(Goal goal, const GameSnapshot& from, const WorldStep& step) {
    switch (goal) {
    case Goal::TheEnd:
        return step.ending == Ending::TheEnd;
    case Goal::GameOverInConversation:
        return step.ending == Ending::GameOverInConversation;
    case Goal::GameOverByBook:
        return step.ending == Ending::GameOverByBook;
    case Goal::GrandTour:
        // The journals and the key are read from the state before the click, as an ending has no
        // state of its own. 0x3F is bits 0 to 5, so journals 1 to 6 must be read and no others.
        return step.ending == Ending::TheEnd && from.journalsRead == 0x3F && from.flags[Flag::HasKey];
    case Goal::GrandTourWithoutKey:
        return step.ending == Ending::GameOverInConversation && from.journalsRead == 0x3F;
    }
    return false;
}

using StateTest = std::function<bool(const GameSnapshot&)>;

// Whether a game state stands at a place of the puzzle table; nothing when
// the place names nothing of the world (`error` says why).
std::optional<StateTest> PlaceTest(const World& world, const PuzzlePlace& place, std::string& error) {
    // The returned tests capture plain values, so they do not depend on `place` living on. `error`
    // is written only when nothing is returned.
    switch (place.kind) {
    case PuzzlePlace::Kind::Node:
        for (std::int16_t age : world.Ages()) {
            const SceneTables& tables = *world.Tables(age);
            if (tables.agePrefix != place.name) continue;
            // Leaves the loop and falls through to the error below: the age exists but has no such
            // node.
            if (!tables.HasNode(place.number)) break;
            return [age, node = place.number](const GameSnapshot& s) {
                return s.age == age && !s.inDialogue && s.place == node;
            };
        }
        error = "no " + place.Describe() + " in the world";
        return std::nullopt;
    case PuzzlePlace::Kind::Journal:
        // journalsRead has eight bits, so only journals 1 to 8 can be recorded. The range is
        // tested first, which also keeps the shift below within bounds.
        if (place.number < 1 || place.number > 8 || world.JournalPages(place.number) == 0) {
            error = "no " + place.Describe() + " in the world";
            return std::nullopt;
        }
        return [bit = 1u << (place.number - 1)](const GameSnapshot& s) { return (s.journalsRead & bit) != 0; };
    case PuzzlePlace::Kind::Flag:
        for (const FlagInfo& flag : kFlags) {
            // Flags that are not puzzle flags are refused even when the name matches.
            if (IsPuzzleFlag(flag) && flag.dumpName == place.name) {
                return [f = flag.flag](const GameSnapshot& s) { return s.flags[f]; };
            }
        }
        error = "no puzzle flag called " + place.name;
        return std::nullopt;
    }
    return std::nullopt;
}

// Searches breadth first from a new game, never entering a state where the
// puzzle is solved, for the first state that shows one of its clues.
void ProveClueFirst(const World& world, const Puzzle& puzzle, WorldReport& report) {
    auto find = [&](const std::string& what) { report.findings.push_back("puzzle " + puzzle.name + ": " + what); };
    std::string error;
    const auto solved = PlaceTest(world, puzzle.solved, error);
    if (!solved) return find(error);
    // The pointers lead into puzzle.clues, which stays unchanged during the search.
    std::vector<std::pair<const PuzzlePlace*, StateTest>> clues;
    for (const PuzzlePlace& clue : puzzle.clues) {
        if (auto test = PlaceTest(world, clue, error)) {
            clues.emplace_back(&clue, std::move(*test));
        } else {
            // A bad clue is reported and left out, and the proof goes on with the others.
            find(error);
        }
    }
    // Any clue that could not be used has been reported by now, and there is nothing left to
    // search for.
    if (clues.empty()) return;
    auto clueAt = [&](const GameSnapshot& s) -> const PuzzlePlace* {
        for (const auto& [place, test] : clues) {
            if (test(s)) return place;
        }
        return nullptr;
    };
    std::deque<std::pair<GameSnapshot, std::size_t>> queue{{world.Start(), 0}};
    std::unordered_set<std::uint64_t> seen{world.Start().Key()};
    // The search only tests the states it is about to enter, so the starting state needs this test
    // of its own.
    if ((*solved)(world.Start())) return find("solved in a new game");
    while (!queue.empty()) {
        // This has to be a copy, because pop_front destroys the element.
        const auto [at, clicks] = queue.front();
        queue.pop_front();
        // Tested when a state leaves the queue. States leave in order of clicks, so the first clue
        // met takes the fewest; a clue visible in a new game gives 0.
        if (const PuzzlePlace* clue = clueAt(at)) {
            report.clues.push_back({puzzle.name, clue->Describe(), clicks});
            return;
        }
        for (const WorldStep& step : world.Steps(at)) {
            // Solved states are dropped before they are queued, so no path runs through one. The
            // insert comes last because it also marks the state as seen.
            if (step.ending != Ending::None || (*solved)(step.to) || !seen.insert(step.to.Key()).second) continue;
            queue.emplace_back(step.to, clicks + 1);
        }
    }
    std::string places;
    for (const auto& [place, test] : clues) places += (places.empty() ? "" : ", ") + place->Describe();
    find("no clue (" + places + ") can be seen before " + puzzle.solved.Describe());
}

}  // namespace

const char* GoalName(Goal goal) {
    switch (goal) {
    case Goal::TheEnd:
        return "the end picture";
    case Goal::GameOverInConversation:
        return "game over in the conversation";
    case Goal::GameOverByBook:
        return "game over by the Amerak book";
    case Goal::GrandTour:
        return "the end picture with every journal read";
    case Goal::GrandTourWithoutKey:
        return "game over in the conversation with every journal read";
    }
    return "?";
}

// Scaled to twips, 772 x 473 pixels become 11580 x 7095. The corner then lies at -1027, -647, so a
// region over the whole picture must leave the window.
WorldExceptions GameExceptions() {
    WorldExceptions exceptions;
    // Pictures larger than the window, under a catch-all region that covers
    // the whole picture "and beyond": the Geairram journal and linking book
    // (772 x 473 pixels) and the Taiga sketch (400 x 428).
    exceptions.hotspotsBeyondTheWindow = {{902, 31, 0}, {902, 32, 0}, {904, 7, 0}};
    return exceptions;
}

WorldReport CheckWorld(const World& world, const WorldExceptions& exceptions, const PuzzleTable& puzzles) {
    WorldReport report;
    // The checker writes straight into report.findings, so the report has to exist first and
    // findings appear in the order of the passes.
    TableChecker checker(world, report.findings, exceptions);
    for (std::int16_t age : world.Ages()) checker.Check(age, *world.Tables(age), AgeName(world, age));
    checker.Check(World::kCreditsAge, world.CreditsTables(), AgeName(world, World::kCreditsAge));

    // Nodes no click reaches.
    std::vector<std::int16_t> ages = world.Ages();
    // Ages() leaves the credits out, but their nodes are to be checked too.
    ages.push_back(World::kCreditsAge);
    for (std::int16_t age : ages) {
        std::vector<int> arrivals;
        // No link leads to the credits, so node 0 is taken as the place where they open.
        if (age == World::kCreditsAge) arrivals.push_back(0);
        for (const LinkRow& link : world.source().rules.links) {
            if (link.code == age) arrivals.push_back(link.arrival);
        }
        // A new game enters its age without a link, so the start node is added to whatever links
        // arrive there.
        if (age == world.source().startAge) arrivals.push_back(world.source().startNode);
        const std::set<int> reached = ReachableNodes(world, age, arrivals);
        const SceneTables& tables = *world.Tables(age);
        for (int n = 0; n < static_cast<int>(tables.nodeTable.size()); ++n) {
            if (!reached.count(n) && !exceptions.unreachableNodes.count({age, n})) {
                report.findings.push_back(AgeName(world, age) + ": node " + std::to_string(n) +
                                          " is reached by no click");
            }
        }
    }

    // Every game state a new game can reach, breadth first, so that the
    // first way found to each goal is a shortest one.
    struct Visit {
        GameSnapshot at;
        // An index into `visits`, -1 for the new game. A pointer would not survive the growth of
        // the vector.
        long parent;
        WorldStep step;
    };
    std::vector<Visit> visits{{world.Start(), -1, {}}};
    std::unordered_map<std::uint64_t, long> seen{{world.Start().Key(), 0}};
    // Follows the parents back to the start, putting each click in front. If state 0 led to 4 and
    // 4 to 9, an ending clicked at 9 gives three steps: from 0, from 4 and from 9. A step pairs
    // the parent's state with the click stored in the child.
    auto pathTo = [&visits](long index, PathStep last) {
        WorldPath path{last};
        for (long i = index; visits[static_cast<std::size_t>(i)].parent >= 0;
             i = visits[static_cast<std::size_t>(i)].parent) {
            const Visit& v = visits[static_cast<std::size_t>(i)];
            path.insert(path.begin(), PathStep{visits[static_cast<std::size_t>(v.parent)].at, v.step});
        }
        return path;
    };
    const Goal goals[] = {Goal::TheEnd, Goal::GameOverInConversation, Goal::GameOverByBook, Goal::GrandTour,
                          Goal::GrandTourWithoutKey};
    // `visits` is both the queue and the record of paths. It grows inside the loop, so its size is
    // read again each time.
    for (std::size_t i = 0; i < visits.size(); ++i) {
        // A copy, since push_back below may move the vector's elements.
        const GameSnapshot at = visits[i].at;
        for (const WorldStep& step : world.Steps(at)) {
            if (step.ending != Ending::None) {
                // One click can meet several goals: the end picture with all journals read may
                // settle TheEnd and GrandTour together. The first path found is kept, because
                // later ones cannot be shorter.
                for (Goal goal : goals) {
                    if (!report.shortest.count(goal) && Reaches(goal, at, step)) {
                        report.shortest[goal] = pathTo(static_cast<long>(i), PathStep{at, step});
                    }
                }
                continue;
            }
            // The size before push_back is the index the new visit will get, so the map and the
            // vector stay in step.
            if (seen.emplace(step.to.Key(), static_cast<long>(visits.size())).second) {
                visits.push_back(Visit{step.to, static_cast<long>(i), step});
            }
        }
    }
    report.reachableStates = visits.size();
    // Only these three are required. A grand tour without a path is just absent from the report.
    for (Goal goal : {Goal::TheEnd, Goal::GameOverInConversation, Goal::GameOverByBook}) {
        if (!report.shortest.count(goal)) report.findings.push_back(std::string("no way to ") + GoalName(goal));
    }

    for (const std::string& error : puzzles.errors) report.findings.push_back("puzzle table: " + error);
    for (const Puzzle& puzzle : puzzles.puzzles) ProveClueFirst(world, puzzle, report);
    return report;
}

// Names the place the click is made from, not the one it leads to. The map is handled first
// because its step has neither a hotspot nor a code to show.
std::string Describe(const World& world, const PathStep& step) {
    const SceneTables* tables = world.Tables(step.from.age);
    if (step.step.map) {
        return (tables ? tables->agePrefix : std::string("?")) + " node " + std::to_string(step.from.place) +
               ": the small map";
    }
    return (tables ? tables->agePrefix : std::string("?")) + (step.from.inDialogue ? " entry " : " node ") +
           std::to_string(step.from.place) + ": " + (step.step.answer ? "answer " : "hotspot ") +
           std::to_string(step.step.index) + " (code " + std::to_string(step.step.code) + ")";
}

void PrintReport(const World& world, const WorldReport& report, std::ostream& out) {
    for (const std::string& finding : report.findings) out << "finding: " << finding << '\n';
    out << "reachable states: " << report.reachableStates << '\n';
    for (const auto& [goal, path] : report.shortest) {
        // The click that brings the ending is part of the path and is counted.
        out << "shortest way to " << GoalName(goal) << ": " << path.size() << " clicks\n";
        for (const PathStep& step : path) out << "  " << Describe(world, step) << '\n';
    }
    for (const ClueProof& proof : report.clues) {
        out << "clue before puzzle " << proof.puzzle << ": " << proof.clue << ", " << proof.clicks
            << " clicks from a new game\n";
    }
    out << (report.findings.empty() ? "no findings" : std::to_string(report.findings.size()) + " findings") << '\n';
}

}  // namespace vaskar
