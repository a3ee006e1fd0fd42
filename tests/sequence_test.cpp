// Timed sequences: one frame a second in place of the scene picture, then
// the sequence's next node; no hotspots meanwhile; keys go on working.
#include <gtest/gtest.h>

#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Runs picture sequences on a simulated clock and compares what the game logs in trace. SetUp
// builds an age of four nodes, 0 to 3, with one hotspot each, and a table of three sequences; a
// target of 950 + n starts sequence n. A run hides the hotspots at once, shows its frames at
// one-second steps and then presents its next node. Time moves when a test calls Advance, so the
// millisecond before a step can be checked as well as the step.
struct SequenceTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.program.Start();
        std::vector<NodeRow> rows(4, NodeRow{"library", {{950, 0, 0, kFullSize, kFullSize}}});
        // Nodes 0 and 2 keep target 950 and so play sequence 0; node 1 plays sequence 1 and node 3
        // plays sequence 2.
        rows[1].hotspots[0].target = 951;
        rows[3].hotspots[0].target = 952;
        g.ShowTestAge(rows);
        FillSequenceTable(g.tables(), {
                                          /* 0 */ {{{"XXX"}, {"link5", 10}},
                                                   2},             // two frames of other sizes, the second with a click
                                          /* 1 */ {{{"XOX"}}, 3},  // a single frame
                                          /* 2 */ {{{"XOO"}}, 7},  // ends on a node this age lacks
                                      });
        // Drops whatever the set-up logged, so that a test can compare the whole trace with its
        // own events.
        g.trace.clear();
    }
    const Control& scene() { return g.presenter().scenePicture(); }
    std::int16_t frames() { return g.game().sequences().frameCounter(); }
};

TEST_F(SequenceTest, OneFrameASecondThenTheNextNode) {
    // Copied before the click: scene() returns a reference to the live control, which would show
    // the later position.
    const int left = scene().left, top = scene().top;
    g.ClickHotspot(0);
    for (const Control* h : g.presenter().hotspots()) EXPECT_FALSE(h->visible);
    g.system.Advance(999);
    EXPECT_TRUE(g.trace.empty()) << "the node stays a second without its hotspots";

    g.system.Advance(1);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"frame 0 0 vaskarXXX"}));
    EXPECT_EQ(frames(), 1);
    EXPECT_EQ(scene().left, left) << "a frame keeps the picture's top-left corner";
    EXPECT_EQ(scene().top, top);
    EXPECT_EQ(scene().width, 240 * 15) << "and takes its own size";

    // The second frame carries sound 10, and its effect is logged before its picture.
    g.system.Advance(1000);
    EXPECT_EQ(g.trace,
              (std::vector<std::string>{"frame 0 0 vaskarXXX", "effect Sound/DoorClick.wav", "frame 0 1 vaskarlink5"}));
    EXPECT_EQ(g.sound.music, "Sound/Launcher.mp3") << "a frame's effect leaves the music alone";
    EXPECT_EQ(scene().left, left);
    EXPECT_EQ(scene().width, 467 * 15);

    // Two frames take two seconds, so the third second brings node 2 and sets the frame counter
    // back to 0.
    g.system.Advance(1000);
    EXPECT_EQ(g.Last(), "node 2 vaskarlibrary");
    EXPECT_EQ(frames(), 0);
    EXPECT_FALSE(g.game().sequences().Running());
    EXPECT_EQ(scene().left, (9525 - 5400) / 2) << "the next node is centred again";
    EXPECT_TRUE(g.presenter().hotspots()[0]->visible);
    g.system.Advance(10000);
    EXPECT_EQ(g.Last(), "node 2 vaskarlibrary") << "the timer has stopped";
}

TEST_F(SequenceTest, ASingleFrameAndTheNextSequenceStartsAfresh) {
    g.game().Dispatch(951);
    g.system.Advance(1000);
    EXPECT_EQ(g.Last(), "frame 1 0 vaskarXOX");
    g.system.Advance(1000);
    EXPECT_EQ(g.Last(), "node 3 vaskarlibrary");
    g.trace.clear();
    g.ClickHotspot(0);  // node 3 plays sequence 2
    g.system.Advance(1000);
    // The frame index is 0 again, so no position is carried over from sequence 1.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"frame 2 0 vaskarXOO"}));
    EXPECT_EQ(frames(), 1);
}

TEST_F(SequenceTest, ANextNodeTheTableLacksIsNeverPresented) {
    g.game().Dispatch(952);
    // The frame comes at 1000 ms and the end at 2000 ms. Node 7 is outside rows 0 to 3, so nothing
    // more is logged, yet the sequence still stops and resets its counter.
    g.system.Advance(5000);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"frame 2 0 vaskarXOO"}));
    EXPECT_FALSE(g.game().sequences().Running());
    EXPECT_EQ(frames(), 0);
}

TEST_F(SequenceTest, TheOpeningCodeChangesTheMusicFirst) {
    g.game().Dispatch(934);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Geairram2.mp3"}));
    // Code 934 plays its music at once and then runs sequence 0 at the usual pace: frames at 1000
    // and 2000 ms, node 2 at 3000 ms.
    g.system.Advance(3000);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Geairram2.mp3", "frame 0 0 vaskarXXX",
                                                 "effect Sound/DoorClick.wav", "frame 0 1 vaskarlink5",
                                                 "node 2 vaskarlibrary"}));
}

TEST_F(SequenceTest, KeysWorkWhileItRunsAndEscapeStopsIt) {
    g.game().Dispatch(950);
    g.system.Advance(1000);
    g.Key(g.game().window, vk::kS);
    EXPECT_EQ(g.Last(), "halt");
    g.system.Advance(1000);
    EXPECT_EQ(g.Last(), "frame 0 1 vaskarlink5") << "S leaves the sequence alone; sound off plays no effect";

    g.Key(g.game().window, vk::kEscape);
    EXPECT_EQ(frames(), 0);
    EXPECT_FALSE(g.game().sequences().Running());
    // Escape comes when node 2 is one second away; clearing here means that a timer left running
    // would show up in the trace.
    g.trace.clear();
    g.system.Advance(10000);
    EXPECT_TRUE(g.trace.empty()) << "nothing plays on into the hidden window";
}

TEST_F(SequenceTest, ASequenceTheAgeLacksDoesNothing) {
    // Code 955 asks for sequence 5, but the table holds 0 to 2. The hotspots must stay visible,
    // since no next node would bring them back.
    g.game().Dispatch(955);
    g.system.Advance(3000);
    EXPECT_TRUE(g.trace.empty());
    EXPECT_TRUE(g.presenter().hotspots()[0]->visible);
}

}  // namespace
}  // namespace vaskar
