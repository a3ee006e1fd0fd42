// Sounds by number, the sound switch, and the opening.
#include <gtest/gtest.h>

#include "headless_game.h"

namespace vaskar {
namespace {

struct SoundTest : ::testing::Test {
    test::HeadlessGame g;
    void SetUp() override {
        g.game.Main();
        g.trace.clear();
    }
    GameWindow& v() { return g.vaskar(); }
};

TEST_F(SoundTest, NumbersPickFileAndPlayer) {
    const struct {
        int number;
        std::string line;
    } cases[] = {{0, "music Sound/CreditsKey.mp3"}, {1, "effect Sound/LinkSound.wav"}, {6, "music Sound/Tiaga.mp3"},
                 {10, "effect Sound/DoorClick.wav"}, {19, "music Sound/FinalJournal.mp3"},
                 {21, "effect Sound/PageTurn.wav"},  {22, "effect Sound/DoorClose.wav"}};
    for (const auto& c : cases) {
        v().LoadSound(static_cast<std::int16_t>(c.number));
        EXPECT_EQ(g.Last(), c.line);
    }
}

TEST_F(SoundTest, EffectsPlayOverTheMusicAndAreNeverTheCurrentMusic) {
    v().LoadSound(19);
    v().LoadSound(21);
    EXPECT_EQ(v().currentMusic, 19);
    EXPECT_EQ(g.sound.music, "Sound/FinalJournal.mp3");
    EXPECT_EQ(g.sound.effect, "Sound/PageTurn.wav");
}

TEST_F(SoundTest, WithSoundOffNothingPlaysButTheMusicIsRemembered) {
    v().ChangeSound();
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt"}));
    v().LoadSound(5);
    v().LoadSound(1);
    EXPECT_EQ(v().currentMusic, 5);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"halt", "halt", "halt"}));
    v().ChangeSound();
    EXPECT_EQ(g.Last(), "music Sound/Cissar.mp3");
}

TEST_F(SoundTest, NumbersOutsideTheTablePlayNothing) {
    v().LoadSound(40);
    v().LoadSound(-3);
    EXPECT_TRUE(g.trace.empty());
    EXPECT_EQ(v().currentMusic, -3);
}

TEST_F(SoundTest, OpeningShowsTheIntroThenNodeZero) {
    g.Click(g.launcher().cmdStart);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden launcher", "shown game", "effect Sound/LinkSound.wav",
                                                 "music Sound/Vaskar.mp3"}));
    EXPECT_TRUE(v().imgIntro.visible);
    EXPECT_FALSE(v().imgWereld.visible);
    EXPECT_EQ(v().currentMusic, 2);
    g.system.Advance(GameWindow::kOpeningMs - 1);
    EXPECT_EQ(g.Last(), "music Sound/Vaskar.mp3");
    g.system.Advance(1);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1");
    EXPECT_FALSE(v().imgIntro.visible);
    EXPECT_TRUE(v().imgWereld.visible);
    EXPECT_TRUE(v().imgWereld.enabled);
    g.system.Advance(60000);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1") << "the opening ends once";
}

TEST_F(SoundTest, OpeningWithSoundOffIsSilentAndRemembersTheMusic) {
    g.Key(g.launcher().form, kKeyS);
    g.trace.clear();
    g.Click(g.launcher().cmdStart);
    g.system.Advance(GameWindow::kOpeningMs);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"hidden launcher", "shown game", "halt", "node 0 vaskarstart1"}));
    EXPECT_EQ(v().currentMusic, 2);
    g.Key(v().form, kKeyS);
    EXPECT_EQ(g.Last(), "music Sound/Vaskar.mp3");
}

TEST_F(SoundTest, KeysWorkDuringTheOpening) {
    g.Click(g.launcher().cmdStart);
    g.system.Advance(1000);
    g.Key(v().form, kKeyS);
    EXPECT_EQ(g.Last(), "halt");
    g.Key(v().form, kKeyEscape);
    EXPECT_TRUE(g.launcher().form.Visible());
    g.system.Advance(GameWindow::kOpeningMs);
    EXPECT_EQ(g.Last(), "node 0 vaskarstart1") << "the opening still ends on node 0";
    EXPECT_FALSE(v().form.Visible());
}

}  // namespace
}  // namespace vaskar
