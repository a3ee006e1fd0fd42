// Presenting a node: picture placement, hotspots, the key and map pictures,
// the node's sound, and pictures that cannot be had.
#include <gtest/gtest.h>

#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Puts a small hand-made node table into a headless game and checks what showing a node leaves
// behind: where picture and hotspots lie, which node is recorded as on show, and the trace of
// music and nodes. Tests act through v(), mostly with ShowNode, and read the outcome through p()
// and g. Positions count 15 units to the pixel, so a picture 240 pixels wide measures 3600. SetUp
// clears the trace last, after starting the game and showing the window, because some tests
// compare the whole trace and must see only their own lines.
struct PresenterTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.program.Start();
        // A small age of our own over real pictures of several sizes.
        FillNodeTable(
            g.tables(), "vaskar",
            {
                /* 0 */ {"library",
                         {{1, 0, 0, kFullSize, kFullSize}, {2, -300, 100, 1000, 1000}, {3, 200, 200, 600, 600}}},
                /* 1 */ {"XXX", {{0, 0, 0, kFullSize, kFullSize}}},
                /* 2 */ {"link5", {{0, 15, 15, 600, 600}}, 2},
                /* 3 */ {"nosuchpicture", {{0, 0, 0, 300, 300}}},
            });
        g.game().window.Show();
        g.trace.clear();
    }
    GameWindow& v() { return g.game(); }
    const ScenePresenter& p() { return g.presenter(); }
};

TEST_F(PresenterTest, CentresThePictureAndLaysTheHotspotsOverIt) {
    v().ShowNode(0);
    EXPECT_TRUE(p().scenePicture().visible);
    EXPECT_EQ(p().scenePicture().width, 5400);
    EXPECT_EQ(p().scenePicture().height, 4050);
    // Integer division drops the half: left is 4125 / 2 = 2062, and top is 2250 / 2 - 250 = 875,
    // which puts the picture 250 above the middle.
    EXPECT_EQ(p().scenePicture().left, (9525 - 5400) / 2);
    EXPECT_EQ(p().scenePicture().top, (6300 - 4050) / 2 - 250);
    const Control& whole = *p().hotspots()[0];
    EXPECT_EQ(whole.left, p().scenePicture().left);
    EXPECT_EQ(whole.width, 5400);
    EXPECT_EQ(whole.height, 4050);
    const Control& offLeft = *p().hotspots()[1];
    EXPECT_EQ(offLeft.left, p().scenePicture().left - 300) << "a negative left reaches past the picture";
    EXPECT_EQ(offLeft.top, p().scenePicture().top + 100);
    EXPECT_EQ(v().onShow().kind, OnShow::Kind::Node);
    EXPECT_EQ(v().onShow().index, 0);
    EXPECT_EQ(g.Last(), "node 0 vaskarlibrary");
}

TEST_F(PresenterTest, OtherPictureSizesAreCentredByTheSameRule) {
    v().ShowNode(1);  // 240 x 55 pixels
    EXPECT_EQ(p().scenePicture().width, 3600);
    EXPECT_EQ(p().scenePicture().left, (9525 - 3600) / 2);
    EXPECT_EQ(p().scenePicture().top, (6300 - 825) / 2 - 250);
    EXPECT_EQ(p().hotspots()[0]->width, 3600) << "full size is the picture's own";
    EXPECT_EQ(p().hotspots()[0]->height, 825);
    // Both hang 60 below the scene's lower edge, here 2487 + 825 + 60 = 3372, each centred by its
    // own width.
    for (auto* picture : {&p().keyPicture(), &p().mapPicture()}) {
        EXPECT_EQ(picture->top, p().scenePicture().top + 825 + 60);
        EXPECT_EQ(picture->left, (9525 - picture->width) / 2);
    }
}

TEST_F(PresenterTest, HotspotsBeyondTheLastStayHidden) {
    v().ShowNode(0);
    // Node 0 has just made three hotspots visible and node 1 has one, so hotspots 1 and 2 must be
    // hidden again.
    v().ShowNode(1);
    EXPECT_TRUE(p().hotspots()[0]->visible);
    for (int i = 1; i < kMaxHotspots; ++i) EXPECT_FALSE(p().hotspots()[static_cast<std::size_t>(i)]->visible);
}

TEST_F(PresenterTest, TheLaterHotspotTakesClicksWhereTheyOverlap) {
    v().ShowNode(0);
    const Control& top = *p().hotspots()[2];
    // Hotspot 2 starts at 200, 200 within the picture, so the click falls at 250, 250, inside all
    // three; their targets are 1, 2 and 3, and node 3 shows which one won.
    g.ClickAt(v().window, top.left + 50, top.top + 50);  // over hotspots 0, 1 and 2
    EXPECT_EQ(g.NodeOnShow(), 3);
}

TEST_F(PresenterTest, NodeSoundPlaysUnlessSilenced) {
    v().ShowNode(2);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Vaskar.mp3", "node 2 vaskarlink5"}));
    g.trace.clear();
    // This presents node 2 as well, but without starting its music.
    v().Dispatch(802);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"node 2 vaskarlink5"}));
    g.trace.clear();
    v().ShowNode(2);
    v().ShowNode(2);  // the node on show again: sound, picture and hotspots anew
    EXPECT_EQ(g.trace, (std::vector<std::string>{"music Sound/Vaskar.mp3", "node 2 vaskarlink5",
                                                 "music Sound/Vaskar.mp3", "node 2 vaskarlink5"}));
    EXPECT_TRUE(p().hotspots()[0]->visible);
    g.trace.clear();
    v().ShowNode(0);  // no node sound: the music is left alone
    EXPECT_EQ(g.trace, (std::vector<std::string>{"node 0 vaskarlibrary"}));
}

TEST_F(PresenterTest, AMissingPictureShowsTheErrorAndTheGameGoesOn) {
    v().ShowNode(0);
    v().ShowNode(3);
    v().ShowNode(3);
    // Node 3 was shown twice, and each showing reports the error anew.
    EXPECT_EQ(g.system.Messages(), (std::vector<std::string>{"ERROR !", "ERROR !"}));
    EXPECT_FALSE(p().scenePicture().picture);
    EXPECT_EQ(p().scenePicture().width, 5400) << "the empty scene keeps its place";
    EXPECT_TRUE(p().hotspots()[0]->visible);
    EXPECT_EQ(v().onShow().kind, OnShow::Kind::Node);
    EXPECT_EQ(v().onShow().index, 3);
}

TEST_F(PresenterTest, NodesOutsideTheTableAreNotPresented) {
    v().ShowNode(0);
    // The table holds nodes 0 to 3, so 4 is the first number past its end; node 0 stays on show
    // and nothing is added to the trace.
    for (int n : {4, 900, -1}) v().ShowNode(n);
    EXPECT_EQ(v().onShow().kind, OnShow::Kind::Node);
    EXPECT_EQ(v().onShow().index, 0);
    EXPECT_EQ(g.Last(), "node 0 vaskarlibrary");
}

}  // namespace
}  // namespace vaskar
