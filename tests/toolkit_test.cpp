// The toolkit on the headless backend: drawing order and hit testing, load
// and close handling, and timers on the virtual clock.
#include <gtest/gtest.h>

#include "platform/headless/headless_system.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vaskar {
namespace {

struct ToolkitTest : ::testing::Test {
    HeadlessSystem system;
    Window window{system, "game", "Test", 9525, 6300};
    std::vector<std::string> clicks;

    Control& Region(const std::string& name, int l, int t, int w, int h) {
        Control& c = window.Add(ControlKind::Label, name);
        c.Move(l, t, w, h);
        c.visible = true;
        c.onClick = [this, name] { clicks.push_back(name); };
        return c;
    }
};

TEST_F(ToolkitTest, FrontMostVisibleRegionTakesTheClick) {
    Control& whole = Region("whole", 0, 0, 3000, 3000);
    Control& small = Region("small", 1500, 1500, 600, 600);
    window.Show();
    window.DeliverClick(110, 110);  // inside both
    window.BringToFront(whole);
    window.DeliverClick(110, 110);
    small.visible = false;
    window.BringToFront(small);
    window.DeliverClick(110, 110);  // the hidden one is passed over
    window.DeliverClick(10, 10);    // only under the whole one
    window.DeliverClick(400, 400);  // under nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"small", "whole", "whole", "whole"}));
}

TEST_F(ToolkitTest, RegionEdgesFollowTheirTwips) {
    Region("r", 150, 150, 150, 150);  // pixels 10..19 exactly
    window.Show();
    for (int px : {9, 10, 19, 20}) window.DeliverClick(px, 15);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ToolkitTest, TheHandShowsOnlyOverClickableControls) {
    Control& scene = window.Add(ControlKind::Picture, "scene");
    scene.Move(0, 0, 3000, 3000);
    scene.visible = true;
    Control& spot = Region("spot", 600, 600, 600, 600);
    spot.handPointer = true;
    EXPECT_EQ(window.PointerControl(700, 700), &spot);
    EXPECT_EQ(window.PointerControl(100, 100), nullptr) << "the scene itself keeps the ordinary pointer";
    spot.visible = false;
    EXPECT_EQ(window.PointerControl(700, 700), nullptr);
}

TEST_F(ToolkitTest, HiddenWindowsTakeNoInput) {
    Region("r", 0, 0, 9000, 6000);
    int keys = 0;
    window.onKeyDown = [&](int, bool) { ++keys; };
    window.DeliverClick(10, 10);
    window.DeliverKeyDown(83, false);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(keys, 0);
}

TEST_F(ToolkitTest, LoadRunsOnceBeforeTheFirstShow) {
    std::vector<std::string> log;
    system.trace = [&](const std::string& l) { log.push_back(l); };
    window.onLoad = [&] { log.push_back("load"); };
    window.onActivate = [&] { log.push_back("activate"); };
    window.Show();
    window.Hide();
    window.Show();
    EXPECT_EQ(log, (std::vector<std::string>{"load", "shown game", "activate", "hidden game", "shown game",
                                             "activate"}));
}

TEST_F(ToolkitTest, CancelledCloseKeepsTheWindow) {
    bool cancel = true;
    window.onCloseRequest = [&] { return cancel; };
    window.Show();
    window.DeliverClose();
    EXPECT_TRUE(window.Visible());
    cancel = false;
    window.DeliverClose();
    EXPECT_FALSE(window.Visible());
}

TEST_F(ToolkitTest, HidingTheWindowTakesAwayTheKeyboard) {
    int lost = 0;
    window.onKeyboardLost = [&] { ++lost; };
    window.Show();
    window.Hide();
    EXPECT_EQ(lost, 1);
}

TEST_F(ToolkitTest, TimersTickOnTheVirtualClockInDeadlineOrder) {
    Timer second(system, 1000), third(system, 300);
    std::vector<std::string> ticks;
    second.onTick = [&] { ticks.push_back("1000@" + std::to_string(system.NowMs())); };
    third.onTick = [&] {
        ticks.push_back("300@" + std::to_string(system.NowMs()));
        if (system.NowMs() >= 900) third.SetEnabled(false);
    };
    second.SetEnabled(true);
    third.SetEnabled(true);
    system.Advance(999);
    EXPECT_EQ(ticks, (std::vector<std::string>{"300@300", "300@600", "300@900"}));
    system.Advance(1);
    EXPECT_EQ(ticks.back(), "1000@1000");
    second.SetEnabled(false);
    system.Advance(5000);
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(system.NowMs(), 6000u);
}

TEST_F(ToolkitTest, PictureControlsTakeTheirPicturesNaturalSize) {
    Control& picture = window.Add(ControlKind::Picture, "p");
    picture.SetPicture(Image::Make(240, 55));
    EXPECT_EQ(picture.width, 3600);
    EXPECT_EQ(picture.height, 825);
    picture.SetPicture(nullptr);  // emptied, the size stays
    EXPECT_EQ(picture.width, 3600);
    EXPECT_FALSE(picture.picture);
}

}  // namespace
}  // namespace vaskar
