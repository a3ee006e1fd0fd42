// The journals as a player reads them: each journal has the pages the string
// table gives it, every page is short enough to be read at a glance, and
// every clue the journals give is played in the game and must open its
// puzzle, while a clue with one thing changed must not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/puzzle_table.h"
#include "tests/age_test.h"
#include "tools/common/catalogue.h"
#include "tools/common/clues.h"

namespace vaskar {
namespace {

std::string SourceFile(const std::string& path) {
    std::ifstream in(std::string(VASKAR_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Clue {
    std::string puzzle;
    std::string text;
};

struct Page {
    int journal = 0, page = 0;
    std::vector<std::string> lines;  // as written, clue markers and all; a sketch's line is no words
    std::vector<Clue> clues;
};

// The pages of resources/journals.txt in file order.
std::vector<Page> ReadJournals() {
    std::vector<Page> pages;
    std::istringstream in(SourceFile("resources/journals.txt"));
    const std::regex heading(R"(== journal (\d+) page (\d+))");
    const std::regex clue(R"(clue: ([a-z-]+): (.*))");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, heading)) {
            pages.push_back({std::stoi(m[1]), std::stoi(m[2]), {}, {}});
        } else if (!pages.empty() && !line.starts_with("sketch: ")) {
            pages.back().lines.push_back(line);
            if (std::regex_match(line, m, clue)) pages.back().clues.push_back({m[1], m[2]});
        }
    }
    return pages;
}

// The words the writer's hand puts on the page: clue markers are not written.
int WordsOnPage(const Page& p) {
    int words = 0;
    for (const std::string& line : p.lines) {
        std::istringstream in(std::regex_replace(line, std::regex(R"(^clue: [a-z-]+: )"), ""));
        for (std::string w; in >> w;) ++words;
    }
    return words;
}

std::map<int, int> PageCountsInStringTable() {
    std::map<int, int> counts;
    std::istringstream in(SourceFile("resources/strings.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        int number = 0, text = 0;
        if (row >> number >> text && number >= 2 && number <= 7) counts[number - 1] = text;
    }
    return counts;
}

TEST(JournalText, EachJournalHasThePagesTheStringTableGivesIt) {
    const std::map<int, int> expected = PageCountsInStringTable();
    ASSERT_EQ(expected.size(), 6u);
    std::map<int, int> counted;
    for (const Page& p : ReadJournals()) {
        ++counted[p.journal];
        EXPECT_EQ(p.page, counted[p.journal]) << "journal " << p.journal << ": pages in order from 1";
    }
    EXPECT_EQ(counted, expected);
}

TEST(JournalText, EveryPageHoldsAShortHandwrittenPage) {
    constexpr int kFewestWords = 50, kMostWords = 115;
    for (const Page& p : ReadJournals()) {
        const int words = WordsOnPage(p);
        EXPECT_GE(words, kFewestWords) << "journal " << p.journal << " page " << p.page;
        EXPECT_LE(words, kMostWords) << "journal " << p.journal << " page " << p.page;
    }
}

// The journals whose written clue the puzzle table names, by puzzle.
std::map<std::string, std::set<int>> JournalCluesOfTheTable() {
    const PuzzleTable table = ParsePuzzleTable(SourceFile("resources/puzzles.txt"));
    EXPECT_TRUE(table.errors.empty()) << ::testing::PrintToString(table.errors);
    std::map<std::string, std::set<int>> journals;
    for (const Puzzle& puzzle : table.puzzles) {
        for (const PuzzlePlace& clue : puzzle.clues) {
            if (clue.kind == PuzzlePlace::Kind::Journal) journals[puzzle.name].insert(clue.number);
        }
    }
    return journals;
}

TEST(JournalText, EachWrittenClueIsOneTheTableNames) {
    const std::map<std::string, std::set<int>> table = JournalCluesOfTheTable();
    std::map<std::string, int> found;
    for (const Page& p : ReadJournals()) {
        for (const Clue& c : p.clues) {
            const auto named = table.find(c.puzzle);
            EXPECT_TRUE(named != table.end() && named->second.count(p.journal))
                << c.puzzle << ": the puzzle table names no clue in journal " << p.journal;
            EXPECT_EQ(found.count(c.puzzle), 0u) << "a second clue to " << c.puzzle;
            found[c.puzzle] = p.journal;
        }
    }
    // The three puzzles whose answer is written out in a journal.
    EXPECT_EQ(found, (std::map<std::string, int>{{"cissar-keypad", 3}, {"taiga-gauges", 1}, {"storeroom-lock", 5}}));
}

// A clue to play and whether it must open its puzzle.
struct ClueCase {
    Clue clue;
    bool opens;
};
void PrintTo(const ClueCase& c, std::ostream* out) {
    *out << c.clue.puzzle << ": " << c.clue.text << (c.opens ? " (opens)" : " (stays shut)");
}

// Every clue of the journals, and each one altered in one place.
std::vector<ClueCase> Cases() {
    std::vector<ClueCase> cases;
    for (const Page& p : ReadJournals()) {
        for (const Clue& c : p.clues) cases.push_back({c, true});
    }
    const std::vector<Clue> altered{
        // The last two keys swapped.
        {"cissar-keypad",
         "row 1 right, row 1 left, row 3 left, row 2 left, row 4 left, row 3 right, row 4 right, row 2 right."},
        // The blue pointer left at the bottom.
        {"taiga-gauges", "green pointer at b, blue pointer at c."},
        // The green one pushed to the top instead.
        {"taiga-gauges", "green pointer at a, blue pointer at b."},
        // One press of three bars left out.
        {"storeroom-lock", "a filled circle, a filled circle, a circle with a notch, three bars, a crossed sign."},
        // A clue that names nothing opens nothing.
        {"storeroom-lock", "the journals are the key."},
    };
    for (const Clue& c : altered) cases.push_back({c, false});
    return cases;
}

// The symbols of the Storeroom's lock, numbered from the left, as its
// picture's catalogue line names them ("1 a filled circle, 2 ...").
std::map<std::string, int> StoreLockButtons() {
    std::map<std::string, int> buttons;
    for (const tools::Picture& p :
         tools::ReadCatalogue(std::filesystem::path(VASKAR_SOURCE_DIR) / "resources/pictures.txt")) {
        if (p.name == "STORESOLVELOCK") buttons = tools::LockPanelButtons(p.text);
    }
    return buttons;
}

struct ClueInTheGame : test::AgeTest, ::testing::WithParamInterface<ClueCase> {
    void SetUp() override { g.StartGame(); }
    // Through a library book's linking page into its age.
    void LinkFromBook(int bookPageNode) {
        g.game().Dispatch(static_cast<std::int16_t>(bookPageNode));
        g.ClickHotspot(1);
    }

    // The keys named as "row R left|right", pressed on the safe's keypad in
    // the stone room, then the bar: the safe must stand open.
    bool PlayCissarKeypad(const std::string& clue) {
        LinkFromBook(27);
        GoTo(6);
        EXPECT_EQ(Walk({0, 2, 1}), (std::vector<int>{7, 11, 14})) << "the room, the safe, its keypad";
        constexpr int kRowTop[] = {0, 720, 1440, 2040};
        const auto keys = tools::KeypadKeys(clue);
        for (const tools::KeypadKey& k : keys) ClickPicture(k.right ? 1260 : 300, kRowTop[k.row - 1] + 300);
        if (keys.empty()) return false;
        ClickPicture(780, 2910);  // the bar
        return Picture() == "cissarsafeopen" && g.state()[Flag::CissarSafeOpen];
    }

    // The pointers' marks named as "green pointer at M" and "blue pointer at
    // M"; from the panel as it first shows (green at a, blue at c) each
    // pointer is moved there with its gauge's buttons: the fire must go out.
    bool PlayTaigaGauges(const std::string& clue) {
        LinkFromBook(24);
        GoTo(9);
        EXPECT_EQ(Click(2), 10) << "the gauge panel at green a, blue c";
        const auto setting = tools::GaugeSettingOf(clue);
        if (!setting) return false;
        // Upper buttons move a pointer towards a, lower ones towards c.
        const auto move = [this](int from, int to, int x) {
            for (; from < to; ++from) ClickPicture(x, 3000);
            for (; from > to; --from) ClickPicture(x, 1600);
        };
        move(0, setting->green - 'a', 300);
        move(2, setting->blue - 'a', 7000);
        g.system.Advance(2000);
        return Picture() == "taigafireoff";
    }

    // The symbols named in order, pressed on the Storeroom door's panel: the
    // door must stand open.
    bool PlayStoreroomLock(const std::string& clue) {
        const std::map<std::string, int> buttons = StoreLockButtons();
        EXPECT_EQ(buttons.size(), 4u) << "the panel's four symbols";
        LinkFromBook(29);
        GoTo(3);
        EXPECT_EQ(Click(1), 4) << "the panel";
        int presses = 0;
        for (const std::string& name : tools::LockSigns(clue)) {
            const auto b = buttons.find(name);
            if (b == buttons.end()) return false;
            Click(b->second);
            ++presses;
        }
        return presses > 0 && Picture() == "storeopen";
    }
};

TEST_P(ClueInTheGame, OpensItsPuzzleOnlyAsWritten) {
    const ClueCase& c = GetParam();
    bool opened = false;
    if (c.clue.puzzle == "cissar-keypad") {
        opened = PlayCissarKeypad(c.clue.text);
    } else if (c.clue.puzzle == "taiga-gauges") {
        opened = PlayTaigaGauges(c.clue.text);
    } else if (c.clue.puzzle == "storeroom-lock") {
        opened = PlayStoreroomLock(c.clue.text);
    } else {
        FAIL() << "no way to play " << c.clue.puzzle;
    }
    EXPECT_EQ(opened, c.opens);
    EXPECT_TRUE(g.system.Messages().empty()) << "no picture was missing on the way";
}

INSTANTIATE_TEST_SUITE_P(Journals, ClueInTheGame, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace vaskar
