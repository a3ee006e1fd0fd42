// Sounds by number, the sound switch, and the opening.
#include <gtest/gtest.h>

#include "tests/headless_game.h"

namespace vaskar {
namespace {

// Plays sounds by number and follows them through the sound switch and the timed opening,
// comparing the log of what the player and the windows did. SetUp starts the program and clears
// the log, so a test sees its own events. Music and effects take separate paths: music becomes the
// current number, even while sound is off, and an effect does not. Turning the sound on again
// relies on that number to know what to start.
struct SoundTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.program.Start();
        g.trace.clear();
    }
    SoundManager& v() { return g.program.sound; }
    // Const, so tests can look at the window here but must act on it through g.
    const GameWindow& w() { return g.game(); }
};

TEST_F(SoundTest, NumbersPickFileAndPlayer) {
    const struct {
        int number;
        std::string line;
    } cases[] = {{0, "music Sound/CreditsKey.mp3"},    {1, "effect Sound/LinkSound.wav"},
                 {6, "music Sound/Tiaga.mp3"},         {10, "effect Sound/DoorClick.wav"},
                 {19, "music Sound/FinalJournal.mp3"}, {21, "effect Sound/PageTurn.wav"},
                 {22, "effect Sound/DoorClose.wav"}};
    for (const auto& c : cases) {
        v().PlaySound(static_cast<std::int16_t>(c.number));
        EXPECT_EQ(g.Last(), c.line);
    }
}

TEST_F(SoundTest, EffectsPlayOverTheMusicAndAreNeverTheCurrentMusic) {
    v().PlaySound(19);
    v().PlaySound(21);
    // The effect came last, yet 19 stays current; otherwise switching the sound off and on would
    // replay a page turn instead of the music.
    EXPECT_EQ(v().currentMusic(), 19);
    EXPECT_EQ(g.sound.music, "Sound/FinalJournal.mp3");
    EXPECT_EQ(g.sound.effect, "Sound/PageTurn.wav");
}

TEST_F(SoundTest, WithSoundOffNothingPlaysButTheMusicIsRemembered) {
    v().ToggleSound();
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt"}));
    v().PlaySound(5);
    v().PlaySound(1);
    EXPECT_EQ(v().currentMusic(), 5);
    // One halt is from the switch and one from each PlaySound call: with sound off, a request
    // halts the player instead of starting a file.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt", "halt", "halt"}));
    // Switching on starts the remembered music, 5, and not the effect 1 that was asked for after
    // it.
    v().ToggleSound();
    EXPECT_EQ(g.Last(), "music Sound/Cissar.mp3");
}

TEST_F(SoundTest, NumbersOutsideTheTablePlayNothing) {
    v().PlaySound(40);
    v().PlaySound(-3);
    EXPECT_TRUE(g.trace.empty());
    // A number without a file still becomes the current music, though nothing is logged for it.
    EXPECT_EQ(v().currentMusic(), -3);
}

TEST_F(SoundTest, OpeningShowsTheIntroThenNodeZero) {
    g.Click(g.launcher().playButton());
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden launcher", "shown game", "effect Sound/LinkSound.wav",
                                                 "music Sound/Vaskar.mp3"}));
    EXPECT_TRUE(w().introPicture().visible);
    EXPECT_FALSE(w().presenter().scenePicture().visible);
    EXPECT_EQ(v().currentMusic(), 2);
    // One millisecond short of the end: the intro is still up and no node has been logged.
    g.system.Advance(GameWindow::kOpeningMs - 1);
    EXPECT_EQ(g.Last(), "music Sound/Vaskar.mp3");
    g.system.Advance(1);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1");
    EXPECT_FALSE(w().introPicture().visible);
    EXPECT_TRUE(w().presenter().scenePicture().visible);
    EXPECT_TRUE(w().presenter().scenePicture().enabled);
    g.system.Advance(60000);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1") << "the opening ends once";
}

TEST_F(SoundTest, OpeningWithSoundOffIsSilentAndRemembersTheMusic) {
    g.Key(g.launcher().window, vk::kS);
    // Removes what the S key logged, so the list below starts at the click on Play.
    g.trace.clear();
    g.Click(g.launcher().playButton());
    g.system.Advance(GameWindow::kOpeningMs);
    // A single halt stands where the effect and the music are logged when sound is on.
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden launcher", "shown game", "halt", "node 0 vaskarstart1"}));
    EXPECT_EQ(v().currentMusic(), 2);
    g.Key(g.game().window, vk::kS);
    EXPECT_EQ(g.Last(), "music Sound/Vaskar.mp3");
}

TEST_F(SoundTest, KeysWorkDuringTheOpeningAndEscapeEndsIt) {
    g.Click(g.launcher().playButton());
    g.system.Advance(1000);
    g.Key(g.game().window, vk::kS);
    EXPECT_EQ(g.Last(), "halt");
    g.Key(g.game().window, vk::kEscape);
    EXPECT_TRUE(g.launcher().window.Visible());
    g.trace.clear();
    // A full opening's length after Escape, enough for a timer left running to present node 0.
    g.system.Advance(GameWindow::kOpeningMs);
    EXPECT_TRUE(g.trace.empty()) << "nothing is presented behind the launcher";

    // Play again: a whole new opening, and nothing under the logo answers.
    g.Click(g.launcher().playButton());
    g.system.Advance(1000);
    const Control& logo = w().introPicture();
    EXPECT_TRUE(logo.visible);
    g.Click(g.game().window, logo);
    // Neither the click on the logo nor the one at a bare point may reach a hotspot or cut the
    // opening short.
    g.ClickAt(g.game().window, 200, 200);
    EXPECT_EQ(g.NodeOnShow(), -1) << "no node before the opening ends";
    // With the 1000 ms already passed, this completes one full opening counted from the second
    // click on Play.
    g.system.Advance(GameWindow::kOpeningMs - 1000);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1");
}

}  // namespace
}  // namespace vaskar
