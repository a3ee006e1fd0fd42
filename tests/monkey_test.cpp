// The random player's checker and its shrinking: each invariant fails on a
// view that breaks it, and a failing list shrinks to one from which no event
// can be left out.
#include <gtest/gtest.h>

#include <functional>

#include "app/invariants.h"
#include "app/monkey.h"

namespace vaskar {
namespace {

// A game on show at node 2 of a table of 5, with its two hotspots.
GameView AGameOnShow() {
    // This view must break no invariant, because each case below changes a copy of it and expects
    // one particular breach. The fields therefore agree with each other: the music playing is the
    // current music, index 2 lies below 5 nodes, and the picture is the table's own.
    GameView v;
    v.flagWords = {{"soundOff", 0}, {"gaelinSwitch", -1}, {"hasKey", 0}};
    v.currentMusic = 2;
    v.currentMusicFile = "Sound/Vaskar.mp3";
    v.musicPlaying = "Sound/Vaskar.mp3";
    v.gameShown = true;
    v.showing = GameView::Showing::Node;
    v.index = 2;
    v.picture = v.tablePicture = "vaskarlink5";
    v.nodes = 5;
    v.entries = 0;
    // One assignment fills both lists, so the hotspots shown start out equal to the node's. The
    // cases then change only hotspotsShown to make the two differ.
    v.nodeHotspots = v.hotspotsShown = {{2040, 840, 5400, 4050}, {2100, 900, 600, 600}};
    return v;
}

// One way to spoil a good view: breakIt edits the copy it is given, invariant is the name the
// checker must report for it, and what only labels a failure.
struct BrokenCase {
    const char* what;
    std::function<void(GameView&)> breakIt;
    const char* invariant;
};

TEST(Invariants, EachFailsOnAViewThatBreaksIt) {
    // If the untouched view already broke something, the cases below would prove nothing, so the
    // test stops here. The detail after << is evaluated only on failure, when there is a breach to
    // read it from.
    ASSERT_FALSE(BrokenInvariant(AGameOnShow())) << BrokenInvariant(AGameOnShow())->detail;
    // clang-format off
    const BrokenCase cases[] = {
        {"a flag of 1", [](GameView& v) { v.flagWords[1].second = 1; }, "every flag holds 0 or -1"},
        {"outlines of -1", [](GameView& v) { v.outlines = -1; }, "every flag holds 0 or -1"},
        {"an effect as the music", [](GameView& v) { v.currentMusicFile.clear(); }, "the current music is a piece of music"},
        {"music with sound off",
         [](GameView& v) { v.flagWords[0].second = -1, v.soundOff = true; },
         "the music player plays the current music, or nothing with sound off"},
        {"two windows", [](GameView& v) { v.launcherShown = true; }, "exactly one window is on show"},
        {"no window", [](GameView& v) { v.gameShown = false; }, "exactly one window is on show"},
        {"a node past the table", [](GameView& v) { v.index = 5; }, "the node or entry on show belongs to the current table"},
        {"another age's picture",
         [](GameView& v) { v.picture = "taigastart1"; },
         "the node or entry on show belongs to the current table"},
        {"an entry without a table",
         [](GameView& v) { v.showing = GameView::Showing::Entry, v.conversationOn = true; },
         "the node or entry on show belongs to the current table"},
        {"an entry without answers",
         [](GameView& v) { v.showing = GameView::Showing::Entry, v.entries = 3, v.hotspotsShown.clear(); },
         "a conversation on show offers its answers"},
        {"a hotspot missing", [](GameView& v) { v.hotspotsShown.pop_back(); }, "the hotspots shown are the node's"},
        {"a hotspot moved", [](GameView& v) { v.hotspotsShown[1].left += 15; }, "the hotspots shown are the node's"},
        {"hotspots during a sequence",
         [](GameView& v) { v.sequenceRunning = true, v.sequenceFrames = 3, v.frameCounter = 1; },
         "the hotspots shown are the node's"},
        {"hotspots over the end picture", [](GameView& v) { v.endPictureOn = true; }, "the hotspots shown are the node's"},
        {"a frame past the sequence",
         [](GameView& v) { v.sequenceRunning = true, v.sequenceFrames = 3, v.frameCounter = 5, v.hotspotsShown.clear(); },
         "the frame counter counts the running sequence's frames"},
        {"frames counted without a sequence", [](GameView& v) { v.frameCounter = 1; },
         "the frame counter counts the running sequence's frames"},
        {"page 0",
         [](GameView& v) { v.gameShown = false, v.journalShown = true, v.journalPages = 4, v.nextShown = true; },
         "the journal's page is in range, with the buttons that lead on from it"},
        {"page 5 of 4",
         [](GameView& v) { v.gameShown = false, v.journalShown = true, v.journalPage = 5, v.journalPages = 4; },
         "the journal's page is in range, with the buttons that lead on from it"},
        {"no way on from page 1 of 4",
         [](GameView& v) { v.gameShown = false, v.journalShown = true, v.journalPage = 1, v.journalPages = 4; },
         "the journal's page is in range, with the buttons that lead on from it"},
        {"a new file", [](GameView& v) { v.newFiles = {"TEMP.TMP"}; }, "no file appears in the working directory"},
        {"an end by Escape", [](GameView& v) { v.ended = true; }, "the program ends only through the launcher"},
    };
    // clang-format on
    for (const BrokenCase& c : cases) {
        // A new view for each case keeps the edits from adding up.
        GameView view = AGameOnShow();
        c.breakIt(view);
        const auto breach = BrokenInvariant(view);
        // This has to be fatal, because the next line reads through breach.
        ASSERT_TRUE(breach) << c.what;
        EXPECT_EQ(breach->invariant, c.invariant) << c.what << ": " << breach->detail;
    }
    // The last case sets ended alone and is a breach. The same view with endedByLauncher set as
    // well must pass, so it is the pair that counts.
    GameView ended = AGameOnShow();
    ended.ended = ended.endedByLauncher = true;
    EXPECT_FALSE(BrokenInvariant(ended)) << "the launcher's exit ends the program";
}

TEST(Monkey, PlaysWithoutBreakingAnInvariantAndTheSameSeedPlaysTheSame) {
    const MonkeyRun run = RunMonkey(7, 3000);
    ASSERT_FALSE(run.failure) << run.failure->breach.invariant << ": " << run.failure->breach.detail;
    // A run without a failure keeps all the events it was asked for.
    EXPECT_EQ(run.list.events.size(), 3000u);
    EXPECT_GE(run.stats.games, 1);
    EXPECT_GE(run.stats.ages.size(), 2u) << DescribeStats(run.stats);
    const MonkeyRun again = RunMonkey(7, 3000);
    // The loop below indexes both lists by the first one's size, so unequal sizes must stop the
    // test.
    ASSERT_EQ(again.list.events.size(), run.list.events.size());
    for (std::size_t i = 0; i < run.list.events.size(); ++i)
        EXPECT_EQ(again.list.events[i].text, run.list.events[i].text);
}

// A check that fails as soon as a node of the starting age other than its
// first is on show: the shortest way there is play, the opening's wait and
// one click.
std::optional<Breach> PastTheFirstNode(const GameView& v) {
    // The view from AGameOnShow, vaskarlink5 at index 2, is a breach here, while vaskarstart1 at
    // index 0 is not. The library is excepted by name because its picture shares the age's prefix.
    if (v.gameShown && v.showing == GameView::Showing::Node && v.picture.starts_with("vaskar") &&
        v.picture != "vaskarlibrary" && v.index != 0) {
        return Breach{"never past the first node", v.picture};
    }
    return std::nullopt;
}

TEST(Monkey, AFailingListShrinksUntilNoEventCanBeLeftOut) {
    // This check takes the place of the real invariants. Ordinary play breaks it, so there is a
    // failing list to shrink while the game itself works as it should. The run, the shrinking and
    // the replays all get the same check, so they judge a list alike.
    const MonkeyRun run = RunMonkey(3, 2000, PastTheFirstNode);
    ASSERT_TRUE(run.failure);
    EXPECT_EQ(run.failure->breach.invariant, "never past the first node");

    const EventList shortest = Shrink(run.list, PastTheFirstNode);
    ASSERT_LT(shortest.events.size(), run.list.events.size());
    // The first event has to press play in the launcher and the last has to be the click in the
    // game that leaves the first node.
    EXPECT_EQ(shortest.events.front().window, "launcher");
    EXPECT_EQ(shortest.events.back().window, "game");
    const MonkeyRun replayed = Replay(shortest, PastTheFirstNode);
    ASSERT_TRUE(replayed.failure);
    // The failing event is counted from 0: in a list of three that fails at its end, event is 2
    // and 2 + 1 matches the size.
    EXPECT_EQ(replayed.failure->event + 1, shortest.events.size()) << "it fails on its last event";
    for (std::size_t i = 0; i < shortest.events.size(); ++i) {
        // Each round starts from the full short list and drops one event. For three events the
        // replays are 2 3, 1 3 and 1 2, and none may fail. Only single events are tried, not
        // pairs.
        EventList fewer = shortest;
        fewer.events.erase(fewer.events.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_FALSE(Replay(fewer, PastTheFirstNode).failure) << "event " << i << " could be left out";
    }
}

}  // namespace
}  // namespace vaskar
