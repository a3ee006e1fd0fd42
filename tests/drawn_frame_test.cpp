// Which part of a window must be drawn again, told from what the last paint
// drew and what the window now holds.
#include "platform/drawn_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/headless/headless_system.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {
namespace {

constexpr int kWidth = 200, kHeight = 150;

// A window of a scene picture, a label over it and a text box below, as a
// game node is laid out.
struct Scene {
    HeadlessSystem system;
    Window window{system, "game", "Test", PixelsToTwips(kWidth), PixelsToTwips(kHeight)};
    Control& picture = window.Add(ControlKind::Picture, "scene");
    Control& label = window.Add(ControlKind::Label, "hotspot");
    Control& text = window.Add(ControlKind::TextBox, "words");
    Control& button = window.Add(ControlKind::PictureButton, "button");

    Scene() {
        picture.Move(PixelsToTwips(20), PixelsToTwips(10), 0, 0);
        picture.SetPicture(Image::Make(100, 80));
        picture.visible = true;
        label.Move(PixelsToTwips(30), PixelsToTwips(20), PixelsToTwips(10), PixelsToTwips(10));
        label.visible = true;
        text.Move(PixelsToTwips(0), PixelsToTwips(120), PixelsToTwips(200), PixelsToTwips(30));
        text.text = "hello";
        text.visible = true;
        button.Move(PixelsToTwips(150), PixelsToTwips(20), PixelsToTwips(40), PixelsToTwips(20));
        button.picture = Image::Make(8, 8);
    }
};

struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::optional<PixelArea> changed;
};

TEST(DrawnFrame, OnlyWhatAChangedControlCoversIsDrawnAgain) {
    const Case cases[] = {
        {"nothing", [](Scene&) {}, std::nullopt},
        {"a new scene picture of the same size", [](Scene& s) { s.picture.SetPicture(Image::Make(100, 80)); },
         PixelArea{20, 10, 100, 80}},
        {"a larger one", [](Scene& s) { s.picture.SetPicture(Image::Make(120, 90)); }, PixelArea{20, 10, 120, 90}},
        {"the picture moved", [](Scene& s) { s.picture.Move(PixelsToTwips(30), PixelsToTwips(10)); },
         PixelArea{20, 10, 110, 80}},
        {"the picture hidden", [](Scene& s) { s.picture.visible = false; }, PixelArea{20, 10, 100, 80}},
        {"a label's outline", [](Scene& s) { s.label.border = true; }, PixelArea{30, 20, 10, 10}},
        {"a label without an outline moved", [](Scene& s) { s.label.Move(0, 0); }, std::nullopt},
        {"new words", [](Scene& s) { s.text.text = "goodbye"; }, PixelArea{0, 120, 200, 30}},
        {"the words' colour",
         [](Scene& s) {
             s.text.style.foreground = {1, 2, 3};
         },
         PixelArea{0, 120, 200, 30}},
        {"a button shown", [](Scene& s) { s.button.visible = true; }, PixelArea{150, 20, 40, 20}},
        {"the picture brought over the words", [](Scene& s) { s.window.BringToFront(s.picture); },
         PixelArea{0, 10, 200, 140}},
        {"a picture past the window's edge", [](Scene& s) { s.picture.SetPicture(Image::Make(400, 80)); },
         PixelArea{20, 10, 180, 80}},
        {"the background colour",
         [](Scene& s) {
             s.window.background = {9, 9, 9};
         },
         PixelArea{0, 0, kWidth, kHeight}},
        {"a background picture", [](Scene& s) { s.window.backgroundPicture = Image::Make(4, 4); },
         PixelArea{0, 0, kWidth, kHeight}},
    };
    for (const Case& c : cases) {
        Scene scene;
        const DrawnFrame before = DescribeFrame(scene.window);
        c.change(scene);
        EXPECT_EQ(ChangedBox(before, DescribeFrame(scene.window)), c.changed) << c.what;
    }
}

TEST(DrawnFrame, AreasMeetAndJoin) {
    EXPECT_EQ(Intersection({0, 0, 10, 10}, {5, 5, 10, 10}), (PixelArea{5, 5, 5, 5}));
    EXPECT_EQ(Intersection({0, 0, 10, 10}, {10, 0, 5, 5}), PixelArea{});
    EXPECT_EQ(Union({0, 0, 10, 10}, {20, 5, 5, 10}), (PixelArea{0, 0, 25, 15}));
    EXPECT_EQ(Union({}, {3, 4, 5, 6}), (PixelArea{3, 4, 5, 6}));
    EXPECT_EQ(Union({3, 4, 0, 6}, {}), PixelArea{});
}

}  // namespace
}  // namespace vaskar
