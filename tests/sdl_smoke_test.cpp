// The SDL2 backend under SDL's dummy drivers: the launcher opens, a click on
// its play button starts a game, and the first scene's pixels appear where
// the game placed its picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/program.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "media/sdl_sound_output.h"
#include "platform/sdl/sdl_system.h"
#include "platform/twips.h"

namespace vaskar {
namespace {

void PushClick(std::uint32_t windowId, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

TEST(SdlBackend, PlayShowsTheFirstSceneWhereThePresenterPutIt) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    ResourceStore store(ResourceStore::EmbeddedArchive());
    SdlSoundOutput sound;
    int shown = -1;
    Program program(*system, sound, store, "", [&](const std::string& line) {
        if (line.rfind("node ", 0) == 0) shown = std::stoi(line.substr(5));
    });
    program.Start();

    Launcher& launcher = program.launcher;
    ASSERT_TRUE(launcher.form.Visible());
    ASSERT_NE(system->NativeId(launcher.form), 0u);
    const Control& play = launcher.playButton;
    PushClick(system->NativeId(launcher.form), TwipsToPixels(play.left + play.width / 2),
              TwipsToPixels(play.top + play.height / 2));

    const std::uint64_t giveUp = system->NowMs() + 20000;
    while (shown != 0 && system->NowMs() < giveUp) ASSERT_TRUE(system->Step(100));
    ASSERT_EQ(shown, 0);
    GameWindow& vaskar = program.game;
    EXPECT_TRUE(vaskar.form.Visible());
    EXPECT_FALSE(launcher.form.Visible());

    const auto picture = FindPicture(store, "vaskarstart1", "CUSTOM");
    ASSERT_TRUE(picture);
    const int left = TwipsToPixels(vaskar.presenter().scenePicture.left);
    const int top = TwipsToPixels(vaskar.presenter().scenePicture.top);
    int matched = 0;
    for (auto [x, y] : {std::pair{5, 5}, {180, 135}, {300, 40}, {40, 250}, {359, 269}}) {
        std::uint8_t rgba[4];
        ASSERT_TRUE(system->ReadPixel(vaskar.form, left + x, top + y, rgba));
        const std::uint8_t* want = &picture->rgba[(static_cast<std::size_t>(y) * 360 + x) * 4];
        if (std::abs(rgba[0] - want[0]) <= 2 && std::abs(rgba[1] - want[1]) <= 2 && std::abs(rgba[2] - want[2]) <= 2) {
            ++matched;
        }
    }
    EXPECT_EQ(matched, 5);
    std::uint8_t outside[4];
    ASSERT_TRUE(system->ReadPixel(vaskar.form, left - 3, top + 10, outside));
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0) << "black around the scene";
}

}  // namespace
}  // namespace vaskar
