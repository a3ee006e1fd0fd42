// The SDL2 backend under SDL's dummy drivers: mouse presses and releases
// become clicks, the launcher opens, a click on its play button starts a game,
// and the first scene's pixels appear where the game placed its picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <list>
#include <optional>
#include <string>

#include "app/program.h"
#include "engine/age_rows.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "media/sdl_sound_output.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_system.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {
namespace {

// Only queues the event; nothing reacts until the system is stepped. Coordinates are native window
// pixels, which differ from client pixels when the window is magnified. A failed assertion here
// leaves this helper but not the test that called it.
void PushButton(Uint32 type, std::uint32_t windowId, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so only 1 will do.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushClick(std::uint32_t windowId, int x, int y) {
    PushButton(SDL_MOUSEBUTTONDOWN, windowId, x, y);
    PushButton(SDL_MOUSEBUTTONUP, windowId, x, y);
}

// Mouse presses and releases reach the window as they come from SDL: only a
// left press and release on one control click it.
TEST(SdlBackend, MouseButtonsClickOnlyWhenPressedAndReleasedOnOneControl) {
    // When creation fails the pointer is null and the reason is in the error string, which the
    // assertion prints.
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    Window window(*system, "launcher", "Test", PixelsToTwips(200), PixelsToTwips(100));
    std::vector<std::string> clicks;
    // The labels meet at x 100 and cover rows 0 to 49 of a window 100 pixels high, so the lower
    // half belongs to no control.
    for (auto [name, left] : {std::pair{"left", 0}, {"right", 100}}) {
        Control& label = window.Add(ControlKind::Label, name);
        label.Move(PixelsToTwips(left), 0, PixelsToTwips(100), PixelsToTwips(50));
        label.visible = true;
        // The closure gets its own string. Before C++20 a lambda cannot capture a structured
        // binding by its plain name, so the init capture is needed.
        label.onClick = [&clicks, name = std::string(name)] { clicks.push_back(name); };
    }
    window.Show();
    const std::uint32_t id = system->NativeId(window);
    // SDL numbers its windows from 1, so 0 can stand for no native window.
    ASSERT_NE(id, 0u);

    PushButton(SDL_MOUSEBUTTONDOWN, id, 50, 80);  // below both labels
    PushButton(SDL_MOUSEBUTTONUP, id, 50, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, id, 50, 20);  // dragged from one label to the other
    PushButton(SDL_MOUSEBUTTONUP, id, 150, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, id, 150, 20, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONUP, id, 150, 20, SDL_BUTTON_RIGHT);
    // One step has to take in all six events; any left over would mix with the click pushed next.
    ASSERT_TRUE(system->Step(0));
    EXPECT_TRUE(clicks.empty());

    // The same spot with a full left click does count, so the silence above is not due to a dead
    // label, and the broken-off presses have left nothing behind.
    PushClick(id, 150, 20);
    ASSERT_TRUE(system->Step(0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"right"}));
}

// Two labels side by side, each recording its clicks.
void AddHalves(Window& window, int halfWidth, std::vector<std::string>& clicks) {
    // With a half width of 100 the left label ends at client x 99 and the right one begins at 100,
    // so a mapping that is one pixel off shows up as the wrong name. The list is held by reference
    // and must outlive the clicks.
    for (auto [name, left] : {std::pair{"left", 0}, {"right", halfWidth}}) {
        Control& label = window.Add(ControlKind::Label, name);
        label.Move(PixelsToTwips(left), 0, PixelsToTwips(halfWidth), PixelsToTwips(100));
        label.visible = true;
        label.onClick = [&clicks, name = std::string(name)] { clicks.push_back(name); };
    }
}

// VASKAR_SCALE magnifies the native window; a click on window pixels reaches
// the control under the client pixel they magnify.
// VASKAR_SCALE set for the test, and put back after it.
class ScaleInEnvironment {
public:
    explicit ScaleInEnvironment(const char* scale) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid afterwards.
        if (const char* before = std::getenv("VASKAR_SCALE")) before_ = before;
        ::setenv("VASKAR_SCALE", scale, 1);
    }
    // Runs on a failed assertion too, since that returns from the test, so the scale does not leak
    // into later tests.
    ~ScaleInEnvironment() {
        if (before_) {
            ::setenv("VASKAR_SCALE", before_->c_str(), 1);
        } else {
            ::unsetenv("VASKAR_SCALE");
        }
    }
    // A copy would put the variable back when it is destroyed, possibly while the test still needs
    // the changed value.
    ScaleInEnvironment(const ScaleInEnvironment&) = delete;
    ScaleInEnvironment& operator=(const ScaleInEnvironment&) = delete;

private:
    // Empty when the variable was not set, which differs from set to an empty string: the first is
    // unset again, the second is restored.
    std::optional<std::string> before_;
};

TEST(SdlBackend, AScaledWindowMapsClicksBackToClientPixels) {
    const ScaleInEnvironment scale("2");  // read when a window first shows
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    Window window(*system, "game", "Test", PixelsToTwips(200), PixelsToTwips(100));
    std::vector<std::string> clicks;
    AddHalves(window, 100, clicks);
    window.Show();
    const std::uint32_t id = system->NativeId(window);
    ASSERT_NE(id, 0u);
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(id), &width, &height);
    // 200 by 100 client pixels at scale 2.
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(system->ScaleOf(window).scale, 2);

    PushClick(id, 199, 150);  // client 99,75: the last pixel of the left half
    PushClick(id, 200, 150);  // client 100,75: the first of the right half
    // 399 / 2 gives 199 and 199 / 2 gives 99 in whole numbers, the bottom right corner of the
    // client area.
    PushClick(id, 399, 199);  // the last client pixel
    ASSERT_TRUE(system->Step(0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right", "right"}));
}

// A magnified window shows each client pixel as a square of its colour: with
// the software renderer the game magnifies the canvas by its own copy.
TEST(SdlBackend, AMagnifiedWindowShowsEachPixelAsASquare) {
    const ScaleInEnvironment scale("3");
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    constexpr int kWidth = 40, kHeight = 30;
    Window window(*system, "game", "Test", PixelsToTwips(kWidth), PixelsToTwips(kHeight));
    auto picture = Image::Make(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* rgba = &picture->rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            // Red grows with the column and green with the row, so a shifted or flipped copy gives
            // wrong colours. The largest values, 39 * 6 = 234 and 29 * 8 = 232, still fit in a
            // byte.
            rgba[0] = static_cast<std::uint8_t>(x * 6);
            rgba[1] = static_cast<std::uint8_t>(y * 8);
            // Blue alternates between 0 and 255 like a chessboard, so blending between
            // neighbouring pixels would be visible at once.
            rgba[2] = static_cast<std::uint8_t>((x + y) % 2 * 255);
            rgba[3] = 255;
        }
    }
    Control& shown = window.Add(ControlKind::Picture, "picture");
    shown.Move(0, 0, PixelsToTwips(kWidth), PixelsToTwips(kHeight));
    shown.picture = picture;
    shown.visible = true;
    window.Show();
    system->RunPendingEvents();
    // Without a GPU the window is drawn through its own surface.
    SDL_Window* native = SDL_GetWindowFromID(system->NativeId(window));
    ASSERT_FALSE(SDL_GetRenderer(native)) << "SDL's dummy driver has no GPU";
    SDL_Surface* surface = SDL_GetWindowSurface(native);
    ASSERT_TRUE(surface) << SDL_GetError();
    ASSERT_EQ(surface->w, kWidth * 3);
    ASSERT_EQ(surface->h, kHeight * 3);
    // 120 by 90 pixels of 4 bytes, 43200 in all, with no padding between rows.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kWidth) * 3 * kHeight * 3 * 4);
    // The surface has its own format and may pad its rows, hence its own pitch. RGBA32 means the
    // byte order red, green, blue, alpha on every machine, which matches the picture's bytes.
    ASSERT_EQ(SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                SDL_PIXELFORMAT_RGBA32, out.data(), kWidth * 3 * 4),
              0)
        << SDL_GetError();
    int wrong = 0;
    for (int y = 0; y < kHeight * 3; ++y) {
        for (int x = 0; x < kWidth * 3; ++x) {
            const std::uint8_t* got = &out[(static_cast<std::size_t>(y) * kWidth * 3 + x) * 4];
            // Whole-number division finds the source pixel: columns 3, 4 and 5 all come from
            // column 1.
            const std::uint8_t* want = &picture->rgba[(static_cast<std::size_t>(y / 3) * kWidth + x / 3) * 4];
            // Mismatches are counted and not asserted one by one, as a broken copy could give
            // 10800 failures. Alpha is left out, since a window surface need not keep it.
            wrong += !std::equal(want, want + 3, got);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// What a window's surface shows, as RGBA bytes.
std::vector<std::uint8_t> ShownPixels(SdlSystem& system, const Window& window) {
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(system.NativeId(window)));
    if (!surface) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(surface->w) * surface->h * 4);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, out.data(), surface->w * 4);
    return out;
}

std::shared_ptr<Image> Pattern(int width, int height, int seed, bool opaque) {
    auto image = Image::Make(width, height);
    for (std::size_t i = 0; i < image->rgba.size(); ++i) {
        image->rgba[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31 + i / 97);
        if (i % 4 == 3) image->rgba[i] = opaque ? 255 : static_cast<std::uint8_t>(i / 4 % 3 * 120);
    }
    image->opaque = opaque;
    return image;
}

// A scene, a half-transparent picture over it, an outlined label and a text
// box, in a state that the steps below change one thing of at a time.
struct Layout {
    ImagePtr scene, sprite;
    int spriteX = 50;
    bool outlined = false, spriteOnTop = true, textShown = true;
    std::string words = "one";
    Colour background{10, 20, 30};
};

struct LaidOut {
    Window& window;
    Control& scene = window.Add(ControlKind::Picture, "scene");
    Control& sprite = window.Add(ControlKind::Picture, "sprite");
    Control& label = window.Add(ControlKind::Label, "label");
    Control& text = window.Add(ControlKind::TextBox, "text");

    void Apply(const Layout& layout) {
        window.background = layout.background;
        scene.Move(PixelsToTwips(10), PixelsToTwips(5), 0, 0);
        scene.SetPicture(layout.scene);
        scene.visible = true;
        sprite.Move(PixelsToTwips(layout.spriteX), PixelsToTwips(30), 0, 0);
        sprite.SetPicture(layout.sprite);
        sprite.visible = true;
        label.Move(PixelsToTwips(20), PixelsToTwips(20), PixelsToTwips(30), PixelsToTwips(25));
        label.border = layout.outlined;
        label.visible = true;
        text.Move(PixelsToTwips(0), PixelsToTwips(90), PixelsToTwips(120), PixelsToTwips(30));
        text.text = layout.words;
        text.visible = layout.textShown;
        window.BringToFront(layout.spriteOnTop ? sprite : scene);
    }
};

// A window kept on show and changed step by step looks, after each step,
// exactly like a window drawn afresh in that state, at 1x and 2x.
TEST(SdlBackend, AWindowDrawnAgainInPartsLooksAsIfDrawnWhole) {
    for (const char* scaleText : {"1", "2"}) {
        const ScaleInEnvironment scale(scaleText);
        std::string error;
        auto system = SdlSystem::Create(error);
        ASSERT_TRUE(system) << error;
        Layout layout{Pattern(80, 60, 1, true), Pattern(24, 20, 2, false)};
        Window kept(*system, "game", "Kept", PixelsToTwips(120), PixelsToTwips(120));
        LaidOut keptControls{kept};
        keptControls.Apply(layout);
        kept.Show();
        system->RunPendingEvents();
        const std::function<void(Layout&)> steps[] = {
            [](Layout& l) { l.scene = Pattern(80, 60, 3, true); },
            [](Layout& l) { l.spriteX = 70; },
            [](Layout& l) { l.outlined = true; },
            [](Layout& l) { l.spriteOnTop = false; },
            [](Layout& l) { l.words = "two words"; },
            [](Layout& l) { l.textShown = false; },
            [](Layout& l) { l.scene = Pattern(60, 40, 4, false); },
            [](Layout& l) {
                l.background = {200, 100, 0};
            },
        };
        std::list<Window> drawnAfresh;  // the system keeps a window's native side while it lives
        int step = 0;
        for (const auto& change : steps) {
            ++step;
            change(layout);
            keptControls.Apply(layout);
            system->RunPendingEvents();

            Window& fresh = drawnAfresh.emplace_back(*system, "game", "Fresh", PixelsToTwips(120), PixelsToTwips(120));
            LaidOut{fresh}.Apply(layout);
            fresh.Show();
            system->RunPendingEvents();
            const auto want = ShownPixels(*system, fresh);
            ASSERT_FALSE(want.empty());
            EXPECT_TRUE(ShownPixels(*system, kept) == want) << "step " << step << " at " << scaleText << "x";
            fresh.Hide();
        }
    }
}

// The modifier travels in the event itself, because pushing an event does not change SDL's own
// record of which modifiers are held.
void PushKey(Uint32 type, std::uint32_t windowId, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// F11 and Alt+Enter switch the windows allowed fullscreen, together, and
// never reach them; other windows get those keys as any other. Plain Enter
// is a key like any other.
TEST(SdlBackend, F11AndAltEnterToggleFullscreenWhereAllowed) {
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    // Windows are picked by the name they were made with. The launcher is not on the list, so it
    // serves as the counterexample below.
    system->AllowFullscreen({"game", "journal"});
    Window game(*system, "game", "Game", PixelsToTwips(200), PixelsToTwips(100));
    Window launcher(*system, "launcher", "Launcher", PixelsToTwips(200), PixelsToTwips(100));
    std::vector<int> gameKeys, launcherKeys;
    // Presses are stored as positive codes and releases as negative ones, so one list shows both,
    // and an empty list proves that neither arrived.
    game.onKeyDown = [&](int vk, bool) { gameKeys.push_back(vk); };
    game.onKeyUp = [&](int vk) { gameKeys.push_back(-vk); };
    launcher.onKeyDown = [&](int vk, bool) { launcherKeys.push_back(vk); };
    game.Show();
    launcher.Show();
    const std::uint32_t gameId = system->NativeId(game), launcherId = system->NativeId(launcher);
    auto fullscreen = [&](std::uint32_t id) {
        // SDL's desktop fullscreen flag includes this bit, so the test holds for either kind of
        // fullscreen.
        return (SDL_GetWindowFlags(SDL_GetWindowFromID(id)) & SDL_WINDOW_FULLSCREEN) != 0;
    };

    PushKey(SDL_KEYDOWN, gameId, SDLK_F11);
    PushKey(SDL_KEYUP, gameId, SDLK_F11);
    ASSERT_TRUE(system->Step(0));
    // The system's own state and the native window flags are checked separately, since one could
    // change without the other.
    EXPECT_TRUE(system->Fullscreen());
    EXPECT_TRUE(fullscreen(gameId));
    EXPECT_FALSE(fullscreen(launcherId));

    PushKey(SDL_KEYDOWN, gameId, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, gameId, SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(system->Step(0));
    EXPECT_FALSE(system->Fullscreen());
    EXPECT_FALSE(fullscreen(gameId));
    // Covers both shortcuts, releases included: a release that got through would appear as a
    // negative code.
    EXPECT_TRUE(gameKeys.empty());

    // Return without Alt goes to the game, and F11 on the launcher is delivered instead of
    // switching anything.
    PushKey(SDL_KEYDOWN, gameId, SDLK_RETURN);
    PushKey(SDL_KEYDOWN, launcherId, SDLK_F11);
    ASSERT_TRUE(system->Step(0));
    EXPECT_FALSE(system->Fullscreen());
    EXPECT_EQ(gameKeys, (std::vector<int>{vk::kReturn}));
    // Function key codes follow one another, so F11 is F1 plus 10.
    EXPECT_EQ(launcherKeys, (std::vector<int>{vk::kF1 + 10}));
}

TEST(SdlBackend, KeysBecomeTheGamesVirtualKeyCodes) {
    // clang-format off
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, vk::kA}, {SDLK_s, vk::kS}, {SDLK_x, vk::kX}, {SDLK_z, vk::kZ},
        {SDLK_0, vk::k0}, {SDLK_9, vk::k0 + 9}, {SDLK_F1, vk::kF1}, {SDLK_F12, vk::kF1 + 11},
        {SDLK_ESCAPE, vk::kEscape}, {SDLK_RETURN, vk::kReturn}, {SDLK_LEFT, vk::kLeft}, {SDLK_DOWN, vk::kDown},
        {SDLK_LSHIFT, 0}, {SDLK_F13, 0},
    };
    // clang-format on
    for (auto [key, code] : cases) EXPECT_EQ(VirtualKey(key), code) << SDL_GetKeyName(key);
}

// Sound switched off halts both players, and the device is closed with them,
// so SDL's audio thread stops; any sound asked for later opens it again.
TEST(SdlBackend, HaltingBothPlayersClosesTheAudioDeviceUntilTheNextSound) {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    SdlSoundOutput sound;
    ASSERT_TRUE(sound.Open());
    // SDL reports the stopped status when no device is open, so any other answer, paused included,
    // counts as open.
    const auto deviceOpen = [] { return SDL_GetAudioStatus() != SDL_AUDIO_STOPPED; };
    EXPECT_TRUE(deviceOpen());
    sound.Halt();
    EXPECT_FALSE(deviceOpen());
    // Halting again with the device already closed must be harmless and must not open it.
    sound.Halt();
    EXPECT_FALSE(deviceOpen());
    // There is no call to Open here: the effect has to reopen the device itself, and after the
    // next halt the music must do the same.
    sound.PlayEffect("Sound/LinkSound.wav");
    EXPECT_TRUE(deviceOpen());
    sound.Halt();
    sound.PlayMusic("Sound/Vaskar.mp3");
    EXPECT_TRUE(deviceOpen());
}

TEST(SdlBackend, PlayShowsTheFirstSceneWhereThePresenterPutIt) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    ResourceStore store(ResourceStore::EmbeddedArchive());
    SdlSoundOutput sound;
    // No node has been reported yet. The callback turns a line such as "node 0" into 0, and lines
    // with another beginning leave the value alone.
    int shown = -1;
    Program program(*system, sound, store, "", [&](const std::string& line) {
        if (line.rfind("node ", 0) == 0) shown = std::stoi(line.substr(5));
    });
    program.Start();

    Launcher& launcher = program.launcher;
    ASSERT_TRUE(launcher.window.Visible());
    ASSERT_NE(system->NativeId(launcher.window), 0u);
    const Control& play = launcher.playButton();
    // Pressed on the launcher's background and released over play: no game.
    PushButton(SDL_MOUSEBUTTONDOWN, system->NativeId(launcher.window), 2, 2);
    // Controls are placed in twips and SDL events in pixels, so the middle of the button is
    // converted. No scale is applied, so the window must be shown unmagnified.
    PushButton(SDL_MOUSEBUTTONUP, system->NativeId(launcher.window), TwipsToPixels(play.left + play.width / 2),
               TwipsToPixels(play.top + play.height / 2));
    ASSERT_TRUE(system->Step(0));
    ASSERT_TRUE(launcher.window.Visible());
    ASSERT_EQ(shown, -1);

    PushClick(system->NativeId(launcher.window), TwipsToPixels(play.left + play.width / 2),
              TwipsToPixels(play.top + play.height / 2));

    // Reaching the first scene takes an unknown number of steps, so the loop runs until node 0 is
    // reported or 20 seconds have passed. The assertion after it tells the two apart.
    const std::uint64_t giveUp = system->NowMs() + 20000;
    while (shown != 0 && system->NowMs() < giveUp) ASSERT_TRUE(system->Step(100));
    ASSERT_EQ(shown, 0);
    GameWindow& vaskar = program.game;
    EXPECT_TRUE(vaskar.window.Visible());
    EXPECT_FALSE(launcher.window.Visible());

    const auto picture = FindPicture(store, "vaskarstart1", "CUSTOM");
    ASSERT_TRUE(picture);
    // The scene's position is read from the presenter's control and not written down here, so the
    // test follows a change of layout.
    const int left = TwipsToPixels(vaskar.presenter().scenePicture().left);
    const int top = TwipsToPixels(vaskar.presenter().scenePicture().top);
    int matched = 0;
    // Spots spread over the picture, up to its last column, 359. A picture drawn at the wrong
    // offset or size is unlikely to match at all five.
    for (auto [x, y] : {std::pair{5, 5}, {180, 135}, {300, 40}, {40, 250}, {359, 269}}) {
        std::uint8_t rgba[4];
        ASSERT_TRUE(system->ReadPixel(vaskar.window, left + x, top + y, rgba));
        const std::uint8_t* want = &picture->rgba[(static_cast<std::size_t>(y) * 360 + x) * 4];
        // Each colour may be off by 2 to allow for rounding on the way to the window; alpha is not
        // compared.
        if (std::abs(rgba[0] - want[0]) <= 2 && std::abs(rgba[1] - want[1]) <= 2 && std::abs(rgba[2] - want[2]) <= 2) {
            ++matched;
        }
    }
    EXPECT_EQ(matched, 5);
    std::uint8_t outside[4];
    // Three pixels left of the scene must still be background, which catches a picture drawn too
    // wide or too far left.
    ASSERT_TRUE(system->ReadPixel(vaskar.window, left - 3, top + 10, outside));
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0) << "black around the scene";
}

TEST(SdlBackend, SaysWhenNoProgramCanOpenAPage) {
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    // Copied before PATH is replaced, for the pointer from getenv may not survive the change.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    // Only the call itself is captured, and PATH is put back before the expectation, so a failure
    // here cannot affect later tests.
    testing::internal::CaptureStderr();
    system->OpenUrl("file:///nowhere/index.html");
    const std::string said = testing::internal::GetCapturedStderr();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_NE(said.find("xdg-open is not installed"), std::string::npos) << said;
}

TEST(SdlBackend, TheSpeechBoxShowsWhiteWordsWrappedOnBlack) {
    std::string error;
    auto system = SdlSystem::Create(error);
    ASSERT_TRUE(system) << error;
    ResourceStore store(ResourceStore::EmbeddedArchive());
    SilentSoundOutput sound;
    Program program(*system, sound, store, "");
    program.Start();
    GameWindow& game = program.game;
    // The test brings its own node and speech, so it does not depend on the game's texts. The two
    // rows share the name library, which ties node 960 to the speech.
    FillNodeTable(game.tables(), "vaskar", {{"library", {{960, 0, 0, kFullSize, kFullSize}}}});
    FillDialogueTable(game.tables(), {{"library",
                                       "A long speech that cannot fit on one line of the box, so that it has to be "
                                       "wrapped onto a second and a third line, and perhaps a fourth as well.",
                                       {{"Talk4Continue", 929}}}});
    // Starting the program brings up the launcher and not the game, so the game window is shown by
    // hand before its pixels can be read.
    game.window.Show();
    game.Dispatch(960);
    const Control& box = game.conversation().speechBox();
    const int width = TwipsToPixels(box.width), height = TwipsToPixels(box.height);
    std::vector<std::uint8_t> pixels;
    // The box is read in one call, row after row without gaps, so pixel x, y starts at byte (y *
    // width + x) * 4.
    ASSERT_TRUE(
        system->ReadPixels(game.window, TwipsToPixels(box.left), TwipsToPixels(box.top), width, height, pixels));
    int white = 0, lastWhiteRow = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* rgba = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Smoothed letter edges are grey, so only pixels above 200 in all three colours count
            // as white; the rest may have any brightness but no tint.
            if (rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200) {
                ++white;
                lastWhiteRow = y;
            } else {
                EXPECT_TRUE(rgba[0] == rgba[1] && rgba[1] == rgba[2]) << "grey text on black only";
            }
        }
    }
    EXPECT_GT(white, 100) << "the words are drawn";
    // Rows are scanned from the top, so this is the lowest row with white in it. Words on a single
    // line at the top of the box would not reach past row 30.
    EXPECT_GT(lastWhiteRow, 30) << "on several lines";
}

}  // namespace
}  // namespace vaskar
