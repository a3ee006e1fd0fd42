// The headless player's script reader and runner.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_runner.h"

namespace vaskar {
namespace {

std::optional<ScriptError> Parse(const std::string& text, std::vector<ScriptCommand>& out) {
    std::istringstream in(text);
    return ParseScript(in, out);
}

TEST(ScriptReader, ReadsEveryCommand) {
    std::vector<ScriptCommand> c;
    ASSERT_FALSE(Parse("# a walk\n\nclick launcher 200 170  # play\nkey game X\ndown game Escape\n"
                       "up game 83\nrepeat launcher s\nclose journal\nwait 5000\ndump\n",
                       c));
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(c[0].window, "launcher");
    EXPECT_EQ(c[0].x, 200);
    EXPECT_EQ(c[0].y, 170);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].text, "click launcher 200 170");
    EXPECT_EQ(c[1].x, 88);
    EXPECT_EQ(c[2].x, 27);
    EXPECT_EQ(c[3].x, 83);
    EXPECT_EQ(c[4].x, 83) << "letters in either case";
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Repeat);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Close);
    EXPECT_EQ(c[6].ms, 5000);
    EXPECT_EQ(c[7].kind, ScriptCommand::Kind::Dump);
}

TEST(ScriptReader, NamesTheFirstMalformedLine) {
    const char* bad[] = {"jump game", "click game 1", "click game a b", "click window 1 2", "key game Enter",
                         "key game 256", "key game", "wait -1", "wait soon", "dump now", "close"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::vector<ScriptCommand> c;
        const auto error = Parse(std::string("dump\n\n") + line + "\ndump\n", c);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, 3);
    }
}

TEST(ScriptRunner, ReportsLinesItCannotFollowAndGoesOn) {
    std::vector<ScriptCommand> c;
    ASSERT_FALSE(Parse("click game 10 10\nkey journal S\nclose launcher\ndump\n", c));
    std::ostringstream out;
    EXPECT_EQ(RunScript(c, "", out), 0);
    EXPECT_EQ(out.str(),
              "music Sound/Launcher.mp3\nshown launcher\nignored: click game 10 10\n"
              "ignored: key journal S\nexit\n");
}

}  // namespace
}  // namespace vaskar
