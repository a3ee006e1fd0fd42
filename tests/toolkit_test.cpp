// The toolkit on the headless backend: drawing order, hit testing and what
// makes a click, load and close handling, timers on the virtual clock, and
// key names.
#include <gtest/gtest.h>

#include "platform/headless/headless_system.h"
#include "platform/keys.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vaskar {
namespace {

// Checks windows, controls and timers without a real screen or clock. Tests place controls in
// twips, with 15 to the pixel, and deliver mouse input in pixels, while HitTest and PointerControl
// are asked in twips. Controls made by Region write their names to clicks, which the tests compare
// with the expected order. Time moves only when a test calls Advance or JumpClock; after a jump,
// RunDueTimers has to be called for the timers to fire.
struct ToolkitTest : ::testing::Test {
    // Declared before window, which is constructed with it; members are built in this order and
    // destroyed in reverse, so the system outlives the window.
    HeadlessSystem system;
    Window window{system, "game", "Test", 9525, 6300};
    std::vector<std::string> clicks;

    Control& Region(const std::string& name, int l, int t, int w, int h) {
        Control& c = window.Add(ControlKind::Label, name);
        c.Move(l, t, w, h);
        c.visible = true;
        // name is captured by copy, because callers pass literals and the temporary string behind
        // the reference is gone when the click comes.
        c.onClick = [this, name] { clicks.push_back(name); };
        return c;
    }
};

TEST_F(ToolkitTest, FrontMostVisibleRegionTakesTheClick) {
    Control& whole = Region("whole", 0, 0, 3000, 3000);
    Control& small = Region("small", 1500, 1500, 600, 600);
    window.Show();
    // 110 pixels are 1650 twips, inside whole (0 to 3000) and small (1500 to 2100). The region
    // added later lies in front, so small takes it.
    window.DeliverClick(110, 110);  // inside both
    window.BringToFront(whole);
    window.DeliverClick(110, 110);
    small.visible = false;
    // Puts small back in front while it is hidden, so the next click shows that visibility counts
    // and not just the order.
    window.BringToFront(small);
    window.DeliverClick(110, 110);  // the hidden one is passed over
    window.DeliverClick(10, 10);    // only under the whole one
    // 6000 twips: past both regions but still inside the window, so the click is delivered and
    // finds nothing.
    window.DeliverClick(400, 400);  // under nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"small", "whole", "whole", "whole"}));
}

TEST_F(ToolkitTest, RegionEdgesFollowTheirTwips) {
    Region("r", 150, 150, 150, 150);  // pixels 10..19 exactly
    window.Show();
    // In twips these are 135, 150, 285 and 300. The region runs from 150 up to but not including
    // 300, so just the middle two hit.
    for (int px : {9, 10, 19, 20}) window.DeliverClick(px, 15);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ToolkitTest, TheHandShowsOnlyOverClickableControls) {
    Control& scene = window.Add(ControlKind::Picture, "scene");
    scene.Move(0, 0, 3000, 3000);
    scene.visible = true;
    Control& spot = Region("spot", 600, 600, 600, 600);
    spot.handPointer = true;
    // The window is never shown in this test; the pointer question is answered from the controls
    // alone.
    EXPECT_EQ(window.PointerControl(700, 700), &spot);
    EXPECT_EQ(window.PointerControl(100, 100), nullptr) << "the scene itself keeps the ordinary pointer";
    spot.visible = false;
    // With spot hidden, the point falls on the scene, which has no hand, and the answer is null
    // again.
    EXPECT_EQ(window.PointerControl(700, 700), nullptr);
}

TEST_F(ToolkitTest, AClickIsAPressAndAReleaseOnTheSameControl) {
    Region("button", 1500, 1500, 600, 600);  // pixels 100..139
    window.Show();
    window.DeliverMouseDown(10, 10);  // on the background
    window.DeliverMouseUp(110, 110);
    EXPECT_TRUE(clicks.empty()) << "pressed on the background, released over the button";
    window.DeliverMouseDown(110, 110);
    window.DeliverMouseUp(10, 10);
    EXPECT_TRUE(clicks.empty()) << "pressed on the button, released off it";
    // The release at 10, 10 has already used up the press on the button, so this one has nothing
    // to complete.
    window.DeliverMouseUp(110, 110);
    EXPECT_TRUE(clicks.empty()) << "a release with no press";
    window.DeliverMouseDown(101, 101);
    window.DeliverMouseUp(138, 138);  // moved, but still on the button
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
    window.DeliverClick(120, 120);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ToolkitTest, DraggingFromOneLabelToAnotherFiresNeither) {
    Region("left", 0, 0, 1500, 1500);
    Region("right", 1500, 0, 1500, 1500);
    window.Show();
    // The labels meet at pixel 100, so 50 is on the left one and 150 on the right. Both directions
    // are tried, in case one label were favoured by its place in front.
    window.DeliverMouseDown(50, 50);
    window.DeliverMouseUp(150, 50);
    window.DeliverMouseDown(150, 50);
    window.DeliverMouseUp(50, 50);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ToolkitTest, APressIsForgottenWhenTheControlOrWindowChanges) {
    Control& button = Region("button", 0, 0, 1500, 1500);
    Region("behind", 0, 0, 3000, 3000);
    // behind was added later and so lies in front; the button must be raised to be the one that is
    // pressed.
    window.BringToFront(button);
    window.Show();

    window.DeliverMouseDown(50, 50);
    window.Hide();
    // Shown again before the release, so the release does reach the window and it is the forgotten
    // press that prevents the click.
    window.Show();
    window.DeliverMouseUp(50, 50);
    EXPECT_TRUE(clicks.empty()) << "the window was hidden in between";

    window.DeliverMouseDown(50, 50);
    button.enabled = false;
    window.DeliverMouseUp(50, 50);
    EXPECT_TRUE(clicks.empty()) << "disabled in between: the release falls on the control behind";

    button.enabled = true;
    window.DeliverMouseDown(50, 50);
    // The button is still in front and enabled, so it still takes the release. Without a handler
    // nothing runs, and the click does not pass to the region behind.
    button.onClick = nullptr;
    window.DeliverMouseUp(50, 50);
    EXPECT_TRUE(clicks.empty()) << "the handler went away in between";
}

// What a control in front of a clickable hotspot does to a click and to the
// pointer there.
struct FrontCase {
    const char* what;
    // The state given to the front control for this row.
    bool visible, enabled, handPointer;
    // Whether a click at a point covered by both controls gets through to the hotspot.
    bool hotspotClicked;
    // Whether the hand appears at that point, whichever of the two controls gives it: the front
    // one in the second row, the hotspot in the last two.
    bool handShows;
};

TEST_F(ToolkitTest, TheFrontMostVisibleEnabledControlTakesTheClickHandlerOrNot) {
    // clang-format off
    const FrontCase cases[] = {
        {"without a handler", true, true, false, false, false},
        {"without a handler, with the hand", true, true, true, false, true},
        {"disabled (a read-only text box)", true, false, false, true, true},
        {"hidden", false, true, false, true, true},
    };
    // clang-format on
    Control& hotspot = Region("hotspot", 0, 0, 3000, 3000);
    hotspot.handPointer = true;
    Control& front = window.Add(ControlKind::TextBox, "front");
    front.Move(0, 0, 1500, 1500);
    window.Show();
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        front.visible = c.visible;
        front.enabled = c.enabled;
        front.handPointer = c.handPointer;
        window.DeliverClick(50, 50);
        EXPECT_EQ(clicks.size(), c.hotspotClicked ? 1u : 0u);
        // 750 twips is the same point as pixel 50 clicked above. An enabled, visible control stops
        // the click there even if it has no handler; a disabled or hidden one is passed over.
        EXPECT_EQ(window.HitTest(750, 750), c.hotspotClicked ? &hotspot : &front);
        EXPECT_EQ(window.PointerControl(750, 750) != nullptr, c.handShows);
        // 2250 twips, beyond the front control's 1500 but inside the hotspot's 3000. This click
        // always counts, which adds one to the number above.
        window.DeliverClick(150, 150);  // beside the front control
        EXPECT_EQ(clicks.size(), c.hotspotClicked ? 2u : 1u);
    }
}

TEST_F(ToolkitTest, HiddenWindowsTakeNoInput) {
    Region("r", 0, 0, 9000, 6000);
    int keys = 0;
    window.onKeyDown = [&](int, bool) { ++keys; };
    // The region covers this point, so the click is refused only because the window was never
    // shown.
    window.DeliverClick(10, 10);
    window.DeliverKeyDown(83, false);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(keys, 0);
}

TEST_F(ToolkitTest, LoadRunsOnceBeforeTheFirstShow) {
    std::vector<std::string> log;
    // The system's trace lines and the two handlers write to one log, so their order relative to
    // each other can be compared.
    system.trace = [&](const std::string& l) { log.push_back(l); };
    window.onLoad = [&] { log.push_back("load"); };
    window.onActivate = [&] { log.push_back("activate"); };
    window.Show();
    window.Hide();
    window.Show();
    // Loading comes before the window appears and is not repeated by the second Show, while
    // activation follows each Show.
    EXPECT_EQ(log,
              (std::vector<std::string>{"load", "shown game", "activate", "hidden game", "shown game", "activate"}));
}

TEST_F(ToolkitTest, CancelledCloseKeepsTheWindow) {
    bool cancel = true;
    // True refuses the close. cancel is captured by reference, so changing it below changes the
    // next answer.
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
        // The timer switches itself off inside its own handler; without this it would tick again
        // at 1200 during the long wait below.
        if (system.NowMs() >= 900) third.SetEnabled(false);
    };
    second.SetEnabled(true);
    third.SetEnabled(true);
    // One millisecond short of the slower timer's deadline, so that only the three faster ticks
    // may appear.
    system.Advance(999);
    EXPECT_EQ(ticks, (std::vector<std::string>{"300@300", "300@600", "300@900"}));
    system.Advance(1);
    EXPECT_EQ(ticks.back(), "1000@1000");
    second.SetEnabled(false);
    system.Advance(5000);
    // Three ticks of 300 and one of 1000. Both timers are off during the last 5000, yet the clock
    // still moves: 999 + 1 + 5000 = 6000.
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(system.NowMs(), 6000u);
}

TEST_F(ToolkitTest, ALateTimerSkipsTheTicksItMissed) {
    Timer timer(system, 100);
    std::vector<std::uint64_t> ticks;
    timer.onTick = [&] { ticks.push_back(system.NowMs()); };
    timer.SetEnabled(true);
    // Each step: how far the clock jumps with nothing running, then the tick
    // that fires and the deadline after it.
    struct Late {
        // jump is relative, the other two are clock times. The steps build on each other, so
        // firedAt is the sum of the jumps so far: 350, then 350 + 250 = 600.
        std::uint64_t jump, firedAt, next;
    };
    // clang-format off
    const Late steps[] = {
        {350, 350, 400},  // three ticks due: one fires, the next keeps the rhythm
        {250, 600, 700},  // due at 400, two intervals late
        {100, 700, 800},  // on time
        {200, 900, 1000},  // exactly one interval late: the next is not due at once
        {150, 1050, 1100},  // half an interval late: the rhythm stays
    };
    // clang-format on
    for (const Late& step : steps) {
        SCOPED_TRACE(step.jump);
        ticks.clear();
        system.JumpClock(step.jump);
        // However many deadlines have passed, one call fires the timer once. The next deadline is
        // the first multiple of 100 after now: at 600 it is 700, not 600 and not 500.
        system.RunDueTimers();
        EXPECT_EQ(ticks, std::vector<std::uint64_t>{step.firedAt});
        EXPECT_EQ(timer.Deadline(), step.next);
    }
    ticks.clear();
    // Goes from 1050 to 1300; a deadline that falls exactly on the end of the wait still fires.
    system.Advance(250);  // ordinary waiting: each tick at its own time again
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1100, 1200, 1300}));
}

TEST_F(ToolkitTest, TheVirtualClockStopsAtItsEndInsteadOfWrapping) {
    Timer timer(system, 1000);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    // Moves off zero first, so that the next step would pass the end of the range if the two were
    // simply added.
    system.Advance(10);
    system.Advance(System::kEndOfTime);
    EXPECT_EQ(system.NowMs(), System::kEndOfTime);
    timer.SetEnabled(true);  // its deadline lies beyond the end: it never comes
    system.Advance(5000);
    system.JumpClock(5000);
    system.RunDueTimers();
    EXPECT_EQ(system.NowMs(), System::kEndOfTime);
    EXPECT_EQ(ticks, 0);
}

TEST_F(ToolkitTest, PictureControlsTakeTheirPicturesNaturalSize) {
    Control& picture = window.Add(ControlKind::Picture, "p");
    // 15 twips to the pixel: 240 gives 3600 and 55 gives 825.
    picture.SetPicture(Image::Make(240, 55));
    EXPECT_EQ(picture.width, 3600);
    EXPECT_EQ(picture.height, 825);
    picture.SetPicture(nullptr);  // emptied, the size stays
    EXPECT_EQ(picture.width, 3600);
    EXPECT_FALSE(picture.picture);
}

// A single letter names its key in either case, while digits are read as a decimal code from 0 to
// 255, so "7" is code 7. The whole text must match: signs, spaces, trailing characters and another
// spelling of Escape are refused.
TEST(KeyFromName, TurnsScriptKeyNamesIntoCodes) {
    const struct {
        const char* name;
        // Empty means the name is refused, which differs from 0, a valid result for "0".
        std::optional<int> code;
        // clang-format off
    } cases[] = {
        {"X", vk::kX}, {"x", vk::kX}, {"s", vk::kS}, {"A", vk::kA}, {"z", vk::kZ},
        {"Escape", vk::kEscape}, {"27", vk::kEscape}, {"0", 0}, {"7", 7}, {"255", 255},
        {"256", std::nullopt}, {"-1", std::nullopt}, {"99999999999", std::nullopt},
        {"", std::nullopt}, {"escape", std::nullopt}, {"Esc", std::nullopt}, {"XS", std::nullopt},
        {"1x", std::nullopt}, {" 5", std::nullopt}, {"+5", std::nullopt}, {"\xc3\xa9", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(KeyFromName(c.name), c.code) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace vaskar
