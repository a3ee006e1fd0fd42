// The last scene: the nara door, Agmis, and the conversation that ends the
// game by the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ages/builders.h"
#include "media/resource_picture.h"
#include "tests/headless_game.h"

namespace vaskar {
namespace {

TEST(NaraDoor, TheWordsAreOursAndFollowTheirRoles) {
    ResourceStore store(ResourceStore::EmbeddedArchive());
    const ConversationTexts texts = ReadConversationTexts(store);
    for (std::size_t d = 0; d < texts.size(); ++d) {
        SCOPED_TRACE(d);
        EXPECT_GE(texts[d].size(), 40u);
        EXPECT_LE(texts[d].size(), 340u);
        // An apostrophe inside a word counts as a quote too, so one in a text makes the number
        // odd. The narration check below relies on the quotes being in pairs.
        EXPECT_EQ(std::count(texts[d].begin(), texts[d].end(), '\'') % 2, 0) << "Agmis's words in single quotes";
        EXPECT_NE(texts[d].find('\''), std::string::npos);
    }
    // The paths in EveryPathEndsByTheKey come to 4 and 5 without the key and to 7 and 8 with it.
    EXPECT_EQ(texts[7], texts[4]) << "the same words to a player with the key";
    EXPECT_EQ(texts[8], texts[5]);
    const auto longest =
        std::max_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // Sizes are compared because entry 7 holds the same words and is just as long.
    EXPECT_EQ(longest->size(), texts[4].size());
    // Narration, the words outside the quotes, where the scene needs it.
    auto narration = [](const std::string& text) {
        std::string outside;
        bool quoted = false;
        // Each quote switches between inside and outside, and only letters outside are kept, so
        // stray spaces and punctuation don't count as narration. The cast is needed because
        // isalpha is undefined for negative values.
        for (char c : text) {
            if (c == '\'')
                quoted = !quoted;
            else if (!quoted && std::isalpha(static_cast<unsigned char>(c)))
                outside += c;
        }
        return outside;
    };
    // The two lists together cover all 15 entries, so a new or moved entry has to be placed in one
    // of them.
    for (std::size_t d : {0u, 4u, 5u, 6u, 7u, 8u, 11u}) EXPECT_FALSE(narration(texts[d]).empty()) << d;
    for (std::size_t d : {1u, 2u, 3u, 9u, 10u, 12u, 13u, 14u}) EXPECT_TRUE(narration(texts[d]).empty()) << d;
}

TEST(NaraDoor, EveryPictureOfTheSceneIsThereAtItsSize) {
    test::HeadlessGame g;
    BuildNaraDoorScene(g.tables(), ReadConversationTexts(g.store));
    const SceneTables& t = g.tables();
    ASSERT_EQ(t.nodeTable.size(), 2u);
    ASSERT_EQ(t.dialogueTable.size(), 15u);
    // Gives the size as text so that a missing picture and one that can't be decoded each show by
    // name in the failure message.
    auto size = [&](const std::string& name, const char* type = "CUSTOM") {
        const auto bytes = g.store.Find(type, name);
        if (!bytes) return std::string("missing");
        const auto picture = FindPicture(g.store, name, type);
        return picture ? std::to_string(picture->width) + "x" + std::to_string(picture->height) : "undecodable";
    };
    for (const SceneNode& node : t.nodeTable) EXPECT_EQ(size(node.pictureName), "360x270") << node.pictureName;
    for (const DialogueEntry& entry : t.dialogueTable) {
        EXPECT_EQ(size(entry.pictureName), "360x270") << entry.pictureName;
        // lastAnswer is an index and not a count, so the loop includes it: 2 means three pictures.
        for (std::size_t i = 0; i <= entry.lastAnswer; ++i) {
            EXPECT_EQ(size(entry.answerPicture[i]), "360x32") << entry.answerPicture[i];
        }
    }
}

// Kept apart from the fixture so that a test can also make one of these for each case, with a game
// of its own.
struct AtTheDoor {
    test::HeadlessGame g;
    // A game at the nara door with the last journal read, with or without
    // the key.
    void ComeToTheDoor(bool withKey) {
        g.StartGame();
        if (withKey) g.game().Dispatch(925);
        g.game().Dispatch(996);
        // The journal opened by 996 has to be left before the game can go on to the door.
        g.Click(g.journal().window, g.journal().leaveButton());
        // From here on the trace holds only what the door and the scene behind it do, which the
        // tests compare and Play reads.
        g.trace.clear();
        g.game().Dispatch(930);
    }
    // Answers are counted from 0. The buttons are asked for again each time, so the click goes to
    // those of the entry now on show.
    void Answer(int i) {
        g.Click(g.game().window, *g.game().conversation().answerButtons()[static_cast<std::size_t>(i)]);
    }
    // The dialogue entries and ending the answers lead through.
    std::vector<std::string> Play(const std::vector<int>& answers) {
        g.ClickHotspot(0);  // the door
        g.ClickHotspot(0);  // Agmis
        for (int a : answers) Answer(a);
        std::vector<std::string> seen;
        for (const auto& line : g.trace) {
            // The word and its space take nine characters, so the number starts at 9 and runs to
            // the next space. In a line starting "dialogue 12 " that space is at 11, and 11 - 9
            // gives the two digits.
            if (line.rfind("dialogue ", 0) == 0) seen.push_back(line.substr(9, line.find(' ', 9) - 9));
            if (line == "gameover" || line == "theend") seen.push_back(line);
        }
        return seen;
    }
};

struct NaraDoorTest : ::testing::Test, AtTheDoor {};

TEST_F(NaraDoorTest, TheDoorOpensOnceTheLastJournalIsRead) {
    ComeToTheDoor(false);
    EXPECT_EQ(g.trace, (std::vector<std::string>{"effect Sound/DoorClose.wav", "node 0 elanifnaradoor"}));
    EXPECT_EQ(g.tables().agePrefix, "elanif");
    EXPECT_EQ(g.presenter().hotspots()[0]->width, 5370);
    EXPECT_FALSE(g.presenter().hotspots()[1]->visible);
}

TEST_F(NaraDoorTest, EveryPathEndsByTheKey) {
    const struct {
        bool key;
        std::vector<int> answers;
        std::vector<std::string> through;
        std::string music;
        // clang-format off
    } cases[] = {
        {false, {0, 2, 0, 0}, {"0", "1", "4", "6", "gameover"}, "Sound/FinalNokey.mp3"},
        {false, {1, 0, 1, 0}, {"0", "2", "5", "6", "gameover"}, "Sound/FinalNokey.mp3"},
        {false, {2, 1, 0, 0}, {"0", "3", "5", "6", "gameover"}, "Sound/FinalNokey.mp3"},
        {true, {0, 2, 0, 0, 0, 0, 0}, {"0", "1", "7", "10", "11", "12", "14", "theend"}, "Sound/FinalKey.mp3"},
        {true, {1, 0, 1, 0, 0, 1, 0}, {"0", "2", "8", "9", "11", "12", "13", "theend"}, "Sound/FinalKey.mp3"},
        {true, {2, 1, 2, 0, 0, 0, 0}, {"0", "3", "8", "10", "11", "12", "14", "theend"}, "Sound/FinalKey.mp3"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Every case plays to an end, so each begins with a new game in place of the fixture's.
        AtTheDoor t;
        t.ComeToTheDoor(c.key);
        // Entry 0 is shown before any answer, so each path is one longer than its answers. Answers
        // 0 and 2 lead to entry 4 without the key and to entry 7 with it.
        EXPECT_EQ(t.Play(c.answers), c.through);
        EXPECT_TRUE(t.g.Traced("music " + c.music));
        EXPECT_EQ(t.g.state()[Flag::HasKey], c.key) << "the scene changes no flag";
    }
}

TEST_F(NaraDoorTest, EachEntryOffersItsNumberOfAnswers) {
    BuildNaraDoorScene(g.tables(), ReadConversationTexts(g.store));
    // Listed by entry from 0, as the number of answers, hence the + 1 on lastAnswer.
    const int expected[] = {3, 3, 3, 3, 2, 2, 1, 3, 3, 1, 1, 1, 2, 1, 1};
    for (std::size_t d = 0; d < 15; ++d) {
        EXPECT_EQ(g.tables().dialogueTable[d].lastAnswer + 1, expected[d]) << d;
    }
}

TEST_F(NaraDoorTest, TheKeyPictureGoesWhenTheConversationBegins) {
    ComeToTheDoor(true);
    EXPECT_TRUE(g.presenter().keyPicture().visible);
    g.ClickHotspot(0);
    g.ClickHotspot(0);
    EXPECT_FALSE(g.presenter().keyPicture().visible);
    // Only the picture goes. The flag has to stay set, since it decides which ending the answers
    // lead to.
    EXPECT_TRUE(g.state()[Flag::HasKey]);
}

}  // namespace
}  // namespace vaskar
