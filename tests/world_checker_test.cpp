// The world checker: each finding fires on a small broken world of its own,
// and the game itself has none and reaches every ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ages/builders.h"
#include "app/program.h"
#include "app/script_runner.h"
#include "app/walkthrough.h"
#include "app/world_checker.h"
#include "engine/age_rows.h"
#include "frontend/credits.h"
#include "media/resource_store.h"

namespace vaskar {
namespace {

// A hotspot over nearly the whole picture: 5370 x 4020 twips is 358 x 268 pixels, just inside a
// picture of 360 x 270. The order is target, left, top, width, height.
constexpr HotspotRow Whole(std::int16_t target) { return {target, 0, 0, 5370, 4020}; }

// Builds tiny worlds out of node rows and runs the checker on them. Picture names are looked up in
// the real embedded archive with the age's prefix in front, so "library" means vaskarlibrary, and
// a row needs an existing name unless a missing picture is the point of the test.
struct CheckerTest : ::testing::Test {
    ResourceStore store{ResourceStore::EmbeddedArchive()};

    // A world of one age built from `rows`, started at its node 0.
    WorldReport Check(std::vector<NodeRow> rows, std::vector<SequenceRow> sequences = {},
                      const WorldExceptions& exceptions = {}, const PuzzleTable& puzzles = {}) {
        // The rows are captured by copy, so the builder stays valid for as long as the rules hold
        // it, whenever the world calls it.
        auto build = [rows, sequences](SceneTables& tables) {
            FillNodeTable(tables, "vaskar", rows);
            if (!sequences.empty()) FillSequenceTable(tables, sequences);
        };
        // The game's own codes, over one age that link 900 builds.
        AgeRules rules = GameRules(store);
        // Replacing the whole list leaves 900 as the one link to an age, while the other codes,
        // such as 931 for the end, keep the meaning they have in the game.
        rules.links = {{900, 1, 2, build, 0}};
        const World world(WorldSource{rules, 900, 0, BuildCreditsScenes}, store);
        return CheckWorld(world, exceptions, puzzles);
    }
    // Matches part of a finding, so a case can give just the words that matter to it.
    static bool Has(const WorldReport& report, const std::string& text) {
        return std::any_of(report.findings.begin(), report.findings.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    }
};

// Node 0 leads to node 1, whose hotspot carries the ending code 931: two clicks and two states.
// The exact comparison of findings also proves that the checker adds no false ones to a sound
// world.
TEST_F(CheckerTest, ASoundWorldHasOnlyTheEndingsItLacks) {
    const WorldReport report = Check({{"library", {Whole(1)}}, {"book1", {Whole(931)}}});
    EXPECT_EQ(report.findings, (std::vector<std::string>{"no way to game over in the conversation",
                                                         "no way to game over by the Amerak book"}));
    // Asserted and not merely expected, because at() on the next line throws when the goal is
    // absent.
    ASSERT_TRUE(report.shortest.count(Goal::TheEnd));
    EXPECT_EQ(report.shortest.at(Goal::TheEnd).size(), 2u);
    EXPECT_EQ(report.reachableStates, 2u);
}

// Each world has one deliberate fault. The sequence rows give the frames and then the node shown
// afterwards: code 950 plays sequence 0, which ends on node 4 of a world that has only node 0.
TEST_F(CheckerTest, EachFindingFires) {
    const struct {
        const char* what;
        std::vector<NodeRow> rows;
        std::vector<SequenceRow> sequences;
        std::string finding;
        // clang-format off
    } cases[] = {
        {"a dangling target", {{"library", {Whole(5)}}}, {}, "node 0 hotspot 0: target 5 names nothing of the age"},
        {"a code naming no sequence", {{"library", {Whole(952)}}}, {}, "target 952 names nothing"},
        {"a flag choice with one branch missing", {{"library", {Whole(908)}}, {"book1", {Whole(0)}}, {"book2", {Whole(0)}}},
         {}, "target 908 names nothing"},
        {"a missing picture", {{"nosuchpicture", {Whole(0)}}}, {}, "picture vaskarnosuchpicture is missing"},
        {"an unreachable node", {{"library", {Whole(0)}}, {"book1", {Whole(0)}}}, {}, "node 1 is reached by no click"},
        {"a hotspot partly outside", {{"library", {{0, 5000, 0, 3000, 300}}}}, {}, "node 0 hotspot 0 lies partly outside"},
        {"a hotspot wholly outside", {{"library", {{0, -4000, 0, 300, 300}}}}, {}, "node 0 hotspot 0 lies outside"},
        {"an empty hotspot", {{"library", {{0, 10, 10, 0, 300}}}}, {}, "node 0 hotspot 0 is empty"},
        {"too many hotspots", {{"library", std::vector<HotspotRow>(11, Whole(0))}}, {}, "1 hotspots, frames or answers"},
        {"a sequence ending nowhere", {{"library", {Whole(950)}}}, {{{{"XXX"}}, 4}}, "sequence 0 ends on node 4"},
        {"a missing frame", {{"library", {Whole(950)}}}, {{{{"nosuchframe"}}, 0}}, "picture vaskarnosuchframe"},
        {"a picture of another size", {{"library", {Whole(0)}, 0, false, {360, 288}}}, {},
         "node 0: picture vaskarlibrary is 360 x 270, its table says 360 x 288"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldReport report = Check(c.rows, c.sequences);
        // These worlds also lack endings, so the report holds other findings too, and the test
        // looks for the expected one among them.
        EXPECT_TRUE(Has(report, c.finding)) << ::testing::PrintToString(report.findings);
    }
}

// Node 0 has one hotspot reaching from 5000 to 8000 twips, beyond the window, and node 1 has
// nothing leading to it. Each is excused by its exact position.
TEST_F(CheckerTest, ExceptionsSilenceOnlyWhatTheyName) {
    const std::vector<NodeRow> rows = {{"library", {{0, 5000, 0, 3000, 300}, Whole(0)}}, {"book1", {Whole(0)}}};
    WorldExceptions exceptions;
    // An age's link code and a node; the entries for hotspots add the hotspot's index.
    exceptions.unreachableNodes = {{900, 1}};
    exceptions.hotspotsBeyondTheWindow = {{900, 0, 0}};
    const WorldReport report = Check(rows, {}, exceptions);
    EXPECT_FALSE(Has(report, "reached by no click"));
    EXPECT_FALSE(Has(report, "outside"));
    // Excusing hotspot 1 instead must bring back the finding for hotspot 0, which shows that an
    // exception covers a single hotspot and not its whole node.
    exceptions.hotspotsBeyondTheWindow = {{900, 0, 1}};
    EXPECT_TRUE(Has(Check(rows, {}, exceptions), "node 0 hotspot 0 lies partly outside"));
}

// A hall (0) with a door (1), the puzzle, and a side room (3); beyond the
// door, the room (2) that ends the game.
const std::vector<NodeRow> kPuzzleWorld{
    {"library", {Whole(1), {3, 0, 0, 600, 600}}},
    {"book1", {Whole(2)}},
    {"book2", {Whole(931)}},
    {"book3", {Whole(0)}},
};

// A one-puzzle table for kPuzzleWorld, solved on reaching node 1, with the clue's place left to
// the caller.
PuzzleTable DoorPuzzle(const std::string& clue) {
    return ParsePuzzleTable("puzzle door\nsolution knock\nsolved vaskar node 1: open\nclue " + clue +
                            ": a note\npointer the hall\n");
}

// A clue counts only if the player can see it before the puzzle is solved. Node 2 lies behind node
// 1, where the door puzzle is already solved, so that clue comes too late and is not listed among
// the report's clues.
TEST_F(CheckerTest, ACluePastItsOwnPuzzleIsAFinding) {
    const WorldReport behind = Check(kPuzzleWorld, {}, {}, DoorPuzzle("vaskar node 2"));
    EXPECT_TRUE(Has(behind, "puzzle door: no clue (vaskar node 2) can be seen before vaskar node 1"))
        << ::testing::PrintToString(behind.findings);
    EXPECT_TRUE(behind.clues.empty());

    // Node 3 is one click from the start and does not pass through node 1. Its small hotspot lies
    // within the one that covers the hall, and the checker still counts it as a way to go.
    const WorldReport aside = Check(kPuzzleWorld, {}, {}, DoorPuzzle("vaskar node 3"));
    EXPECT_FALSE(Has(aside, "puzzle")) << ::testing::PrintToString(aside.findings);
    ASSERT_EQ(aside.clues.size(), 1u);
    EXPECT_EQ(aside.clues[0].puzzle, "door");
    EXPECT_EQ(aside.clues[0].clue, "vaskar node 3");
    EXPECT_EQ(aside.clues[0].clicks, 1u);
}

// Two kinds of mistake end up in the same report: those of the text itself, which mostly carry a
// line number or name the absent entry, and those that show only against the world, such as a node
// 40 where there are four nodes. Parsing therefore has to pass its errors on in the table it
// returns.
TEST_F(CheckerTest, APuzzleTableThatNamesNothingIsAFinding) {
    const struct {
        std::string table;
        std::string finding;
        // clang-format off
    } cases[] = {
        {"puzzle door\nsolution knock\nsolved vaskar node 1\nclue journal 9\npointer x\n", "no journal 9 in the world"},
        {"puzzle door\nsolution knock\nsolved vaskar node 1\nclue elsewhere node 3\npointer x\n", "no elsewhere node 3 in the world"},
        {"puzzle door\nsolution knock\nsolved vaskar node 1\nclue vaskar node 40\npointer x\n", "no vaskar node 40 in the world"},
        {"puzzle door\nsolution knock\nsolved flag doorOpen\nclue vaskar node 3\npointer x\n", "no puzzle flag called doorOpen"},
        {"puzzle door\nsolution knock\nsolved vaskar node 0\nclue vaskar node 3\npointer x\n", "solved in a new game"},
        {"puzzle door\nsolution knock\nsolved vaskar node 1\nclue flag hasKey\npointer x\n", "line 4: a clue is a scene or a journal"},
        {"puzzle door\nsolution knock\nsolved vaskar node\nclue vaskar node 3\npointer x\n", "line 3: not a place"},
        {"puzzle door\nsolution knock\nsolved vaskar node 1\nclue vaskar node 3\ncolour red\npointer x\n", "line 5: not a line of the table"},
        {"solution knock\n", "line 1: \"solution\" before the first puzzle"},
        {"puzzle door\nsolved vaskar node 1\nclue vaskar node 3\n", "puzzle door has no solution"},
        {"puzzle door\nsolution knock\nsolved vaskar node 1\nclue vaskar node 3\n", "puzzle door has no pointer"},
        {"puzzle door\nsolution knock\nclue vaskar node 3\npointer x\n", "puzzle door does not say when it is solved"},
        {"puzzle door\nsolution knock\nsolved vaskar node 1\npointer x\n", "puzzle door has no clue"},
        // clang-format on
    };
    for (const auto& c : cases) {
        const WorldReport report = Check(kPuzzleWorld, {}, {}, ParsePuzzleTable(c.table));
        EXPECT_TRUE(Has(report, c.finding)) << c.finding << " in " << ::testing::PrintToString(report.findings);
    }
}

// Runs the checker on the real game, with its own list of exceptions and its own puzzle table. A
// change to the ages, pictures or puzzles that breaks a rule of the checker shows up here.
TEST_F(CheckerTest, TheGameHasNoFindingsAndReachesEveryEnding) {
    const World world(GameWorldSource(store), store);
    const PuzzleTable puzzles = GamePuzzleTable(store);
    const WorldReport report = CheckWorld(world, GameExceptions(), puzzles);
    EXPECT_TRUE(report.findings.empty()) << ::testing::PrintToString(report.findings);
    // Every puzzle of the game, and a clue to each seen before it is solved.
    EXPECT_EQ(puzzles.puzzles.size(), 9u);
    // The report holds one entry for each puzzle that has a clue in time, so equal counts mean
    // that no puzzle is left without one.
    EXPECT_EQ(report.clues.size(), puzzles.puzzles.size());
    for (Goal goal : {Goal::TheEnd, Goal::GameOverInConversation, Goal::GameOverByBook, Goal::GrandTour}) {
        ASSERT_TRUE(report.shortest.count(goal)) << GoalName(goal);
    }
    // In a path, `from` is the state before a step, so the checks on the last step describe the
    // player just before the ending: with the key for the true end, without it for the game over
    // in conversation.
    const WorldPath& end = report.shortest.at(Goal::TheEnd);
    EXPECT_EQ(end.back().step.code, 931);
    EXPECT_TRUE(end.back().from.flags[Flag::HasKey]);
    EXPECT_EQ(report.shortest.at(Goal::GameOverInConversation).back().step.code, 929);
    EXPECT_FALSE(report.shortest.at(Goal::GameOverInConversation).back().from.flags[Flag::HasKey]);
    EXPECT_EQ(report.shortest.at(Goal::GameOverByBook).back().from.age, 906) << "in the Storeroom";
    // 0x3F has its six lowest bits set, one for each journal that must have been read before the
    // tour's last step.
    EXPECT_EQ(report.shortest.at(Goal::GrandTour).back().from.journalsRead, 0x3F);
}

// The places the checker says each click leads to, and the ending.
std::vector<std::string> Predicted(const WorldPath& path) {
    // Steps record only where they lead, so the starting node is put in by hand.
    std::vector<std::string> places{"node 0"};
    for (const PathStep& p : path) {
        // The trace has a single word for both kinds of game over, so they are merged here to
        // compare equal.
        if (p.step.ending == Ending::TheEnd) places.push_back("theend");
        if (p.step.ending == Ending::GameOverInConversation || p.step.ending == Ending::GameOverByBook) {
            places.push_back("gameover");
        }
        // An ending has already added its word and leads to no further place, and opening a
        // journal leaves the player where they were. Without this skip, the list would hold places
        // that the trace does not announce.
        if (p.step.ending != Ending::None || p.step.action.kind == Action::Kind::Journal) continue;
        places.push_back((p.step.to.inDialogue ? "dialogue " : "node ") + std::to_string(p.step.to.place));
    }
    return places;
}

// The places the real game went through, up to its ending.
std::vector<std::string> Played(const std::string& trace) {
    std::vector<std::string> places;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests whether the line starts with the word.
        if (line.rfind("node ", 0) == 0 || line.rfind("dialogue ", 0) == 0) {
            // Keeps the first two words, so "node 12 more" becomes "node 12". Without a second
            // space, find gives npos and the whole line is kept.
            places.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
        }
        if (line == "theend" || line == "gameover") {
            places.push_back(line);
            // The trace runs on through the credits to the launcher, and places from there have no
            // counterpart in the prediction.
            break;
        }
    }
    return places;
}

// Checks the checker's model against the program. Each shortest path becomes a walkthrough script,
// the script is parsed and run, and the places in its trace must match those predicted, in the
// same order. If the two disagree about what a click does, the lists part at that step.
TEST_F(CheckerTest, TheGamePlaysEachWayAsTheCheckerSaysItGoes) {
    const World world(GameWorldSource(store), store);
    const WorldReport report = CheckWorld(world, GameExceptions());
    for (const auto& [goal, path] : report.shortest) {
        SCOPED_TRACE(GoalName(goal));
        std::istringstream script(WalkthroughScript(world, path, GoalName(goal)));
        std::vector<ScriptCommand> commands;
        // ParseScript gives a false value on success.
        ASSERT_FALSE(ParseScript(script, commands));
        std::ostringstream trace;
        RunScript(commands, "", trace);
        EXPECT_EQ(Played(trace.str()), Predicted(path));
        // Played drops all lines but places and endings, so this check and the next search the
        // full trace. The launcher text spans a line break, so its state line must come directly
        // after it is shown.
        EXPECT_EQ(trace.str().find("ignored"), std::string::npos);
        EXPECT_NE(trace.str().find("shown launcher\nstate tag=3 agePrefix=data"), std::string::npos)
            << "the credits lead back to the launcher";
    }
}

}  // namespace
}  // namespace vaskar
