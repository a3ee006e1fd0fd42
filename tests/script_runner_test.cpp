// The headless player's script reader and runner.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/script_reader.h"
#include "app/script_runner.h"

namespace vaskar {
namespace {

// An empty optional means the whole text was read, so tests of good scripts assert false on the
// result.
std::optional<ScriptError> Parse(const std::string& text, std::vector<ScriptCommand>& out) {
    std::istringstream in(text);
    return ParseScript(in, out);
}

TEST(ScriptReader, ReadsEveryCommand) {
    std::vector<ScriptCommand> c;
    ASSERT_FALSE(
        Parse("# a walk\n\nclick launcher 200 170  # play\nkey game X\ndown game Escape\n"
              "up game 83\nrepeat launcher s\nclose journal\nwait 5000\ndump\n",
              c));
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(c[0].window, "launcher");
    EXPECT_EQ(c[0].x, 200);
    EXPECT_EQ(c[0].y, 170);
    EXPECT_EQ(c[0].line, 3);
    // The text kept for messages drops the trailing comment and the blanks before it.
    EXPECT_EQ(c[0].text, "click launcher 200 170");
    // Key commands carry their key code in x: X gives 88, Escape 27, and both the number 83 and
    // the letter s give 83.
    EXPECT_EQ(c[1].x, 88);
    EXPECT_EQ(c[2].x, 27);
    EXPECT_EQ(c[3].x, 83);
    EXPECT_EQ(c[4].x, 83) << "letters in either case";
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Repeat);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Close);
    EXPECT_EQ(c[6].ms, 5000u);
    EXPECT_EQ(c[7].kind, ScriptCommand::Kind::Dump);
}

// Vertical tabs and form feeds part words as blanks do; a line of them only
// is an empty line, not a command without a word (the fuzzer's find).
TEST(ScriptReader, ALineOfOtherBlanksIsEmpty) {
    std::vector<ScriptCommand> c;
    ASSERT_FALSE(Parse("\v\v\v\n\f\n \v\f\t\r\n\vwait\f18\v\n", c));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(c[0].ms, 18u);
    EXPECT_EQ(c[0].line, 4);
    EXPECT_EQ(c[0].text, "wait\f18");
}

// Repeats a whole string, which the std::string count constructor can do only for a single
// character.
std::string Times(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

TEST(ScriptReader, NamesTheFirstMalformedLineAndWhy) {
    const struct {
        // A std::string and not a char pointer, because one case has a zero byte in the middle and
        // must keep its full length of 6.
        std::string line;
        // The limit of 60 counts characters after escaping: "jump " and 55 letters make 60, and 15
        // escapes of 4 characters make 60. The dots come on top of that.
        std::string message;
        // clang-format off
    } cases[] = {
        {"jump game", "unknown command: jump game"},
        {"click game 1", "expected: click launcher|game|journal X Y: click game 1"},
        {"click game a b", "expected: click launcher|game|journal X Y: click game a b"},
        {"click window 1 2", "expected: click launcher|game|journal X Y: click window 1 2"},
        {"click game 1 100001", "expected: click launcher|game|journal X Y: click game 1 100001"},
        {"key game Enter", "expected: key launcher|game|journal KEY (a letter, Escape or a code 0-255): key game Enter"},
        {"key game 256", "expected: key launcher|game|journal KEY (a letter, Escape or a code 0-255): key game 256"},
        {"repeat game", "expected: repeat launcher|game|journal KEY (a letter, Escape or a code 0-255): repeat game"},
        {"wait -1", "expected: wait MILLISECONDS: wait -1"},
        {"wait -99999999999999999999999", "expected: wait MILLISECONDS: wait -99999999999999999999999"},
        {"wait +5", "expected: wait MILLISECONDS: wait +5"},
        {"wait soon", "expected: wait MILLISECONDS: wait soon"},
        {"wait 5ms", "expected: wait MILLISECONDS: wait 5ms"},
        {"dump now", "expected: dump: dump now"},
        {"close", "expected: close launcher|game|journal: close"},
        // Shortened to 60 characters, and bytes that would garble a terminal escaped.
        {"jump " + std::string(200, 'a'), "unknown command: jump " + std::string(55, 'a') + "..."},
        {"jump\tgame \x1b[2J\x07\\", "unknown command: jump\\tgame \\x1b[2J\\x07\\\\"},
        {std::string("\x7f\xff\xc3\xa9\0z", 6), "unknown command: \\x7f\\xff\\xc3\\xa9\\x00z"},
        {std::string(100, '\x01'), "unknown command: " + Times("\\x01", 15) + "..."},  // no escape cut
    };
    // clang-format on
    for (const auto& c : cases) {
        // The trace shows the quoted form, since some cases contain control bytes and a zero byte.
        SCOPED_TRACE(QuoteScriptLine(c.line));
        std::vector<ScriptCommand> commands;
        // A good command and a blank line come first, so the bad line is number 3, and the good
        // command after it must not hide the error.
        const auto error = Parse("dump\n\n" + c.line + "\ndump\n", commands);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, ScriptError::Kind::Malformed);
        EXPECT_EQ(error->line, 3);
        EXPECT_EQ(error->message, c.message);
    }
}

TEST(ScriptReader, AcceptsALeadingByteOrderMark) {
    std::vector<ScriptCommand> c;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the c of click is one.
    ASSERT_FALSE(
        Parse("\xEF\xBB\xBF"
              "click launcher 1 2\n",
              c));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text, "click launcher 1 2");

    c.clear();
    // A mark must not keep the comment sign behind it from being seen as the start of a comment.
    ASSERT_FALSE(Parse("\xEF\xBB\xBF# only a comment\ndump\n", c));
    EXPECT_EQ(c.size(), 1u);

    c.clear();
    const auto error = Parse(
        "dump\n\xEF\xBB\xBF"
        "dump\n",
        c);
    ASSERT_TRUE(error) << "a mark further on is no mark";
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->message, "unknown command: \\xef\\xbb\\xbfdump");
}

TEST(ScriptReader, AHugeWaitSaturatesTheClock) {
    constexpr auto kLargest = std::numeric_limits<std::uint64_t>::max();
    const struct {
        // Kept as text because some of these numbers do not fit in 64 bits.
        const char* number;
        // The largest value is 18446744073709551615, so one more stays there instead of wrapping
        // to 0. Size is judged by value and not by digit count: the long run of zeros before 42
        // still gives 42.
        std::uint64_t ms;
        // clang-format off
    } cases[] = {
        {"0", 0},
        {"18446744073709551614", kLargest - 1},
        {"18446744073709551615", kLargest},
        {"18446744073709551616", kLargest},
        {"000000000000000000000000000000000000042", 42},
        {"99999999999999999999999999999999999999999999999999999999999999999999999999999999", kLargest},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        std::vector<ScriptCommand> commands;
        ASSERT_FALSE(Parse(std::string("wait ") + c.number + "\n", commands));
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
        EXPECT_EQ(commands[0].ms, c.ms);
    }
}

// A stream that hands out `text` and then fails, as a disk might.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {}

protected:
    // The first call exposes the whole text, which must not be empty as its first character is
    // returned. The next call throws; the istream catches that and sets its bad bit, which is how
    // a reader can tell a failed read from a plain end of input.
    int_type underflow() override {
        if (served_) throw std::runtime_error("the disk went away");
        served_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_;
    bool served_ = false;
};

TEST(ScriptReader, AReadErrorMidwayIsNoShortScript) {
    FailingBuffer buffer("dump\nwait 5\nclick launcher 1");
    std::istream in(&buffer);
    std::vector<ScriptCommand> c;
    const auto error = ParseScript(in, c);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ScriptError::Kind::Unreadable);
    EXPECT_EQ(error->message, "read failed after line 2");
}

TEST(ScriptReader, AScriptFileThatCannotBeReadSaysWhy) {
    const std::filesystem::path scripts = std::filesystem::path(VASKAR_SOURCE_DIR) / "tests" / "scripts";
    // The reasons are the system's own error texts. On Linux a directory can be opened and fails
    // only when read, so the two cases fail at different steps.
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {scripts, "Is a directory"},
        {scripts / "no such script", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<ScriptCommand> commands;
        const auto error = ReadScriptFile(c.path.string(), commands);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, ScriptError::Kind::Unreadable);
        EXPECT_EQ(error->message, c.reason);
        EXPECT_TRUE(commands.empty());
    }

    // A script from the same directory must load, which shows that the failures above do not come
    // from a wrong base path.
    std::vector<ScriptCommand> commands;
    EXPECT_FALSE(ReadScriptFile((scripts / "walk_cave.script").string(), commands));
    EXPECT_FALSE(commands.empty());
}

TEST(ScriptRunner, ReportsLinesItCannotFollowAndGoesOn) {
    std::vector<ScriptCommand> c;
    ASSERT_FALSE(Parse("click game 10 10\nkey journal S\nclose launcher\ndump\n", c));
    std::ostringstream out;
    // The launcher is up before the first command. The game and the journal are not shown, so
    // their lines are ignored; closing the launcher exits, so the dump after it is ignored too.
    // The result is still 0.
    EXPECT_EQ(RunScript(c, "", out), 0);
    EXPECT_EQ(out.str(),
              "music Sound/Launcher.mp3\nshown launcher\nignored: click game 10 10\n"
              "ignored: key journal S\nexit\nignored: dump\n");
}

}  // namespace
}  // namespace vaskar
