// The web pages open through the desktop's opener, run with the address as
// its one argument; when it is missing, cannot start or fails, the player is
// told on standard error, with the address shown safely.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/page_opener.h"

namespace vaskar {
namespace {

namespace fs = std::filesystem;

// A folder on PATH holding a stand-in opener, a shell script with `body`.
class FakeOpener : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vaskar-opener-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* path = std::getenv("PATH");
        path_ = path ? path : "";
        ::setenv("PATH", (dir_.string() + ":" + path_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", path_.c_str(), 1);
        fs::remove_all(dir_);
    }
    void Opener(const std::string& body) {
        const fs::path script = dir_ / "fake-open";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string Said(const std::string& opener, const std::string& address) {
        std::future<std::string> said = OpenPage(opener, address);
        EXPECT_EQ(said.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        return said.get();
    }
    fs::path dir_;
    std::string path_;
};

TEST_F(FakeOpener, SaysNothingWhenTheOpenerSucceeds) {
    // The address reaches the opener as one argument, untouched by any shell.
    Opener("[ \"$#\" = 1 ] && [ \"$1\" = 'file:///a b;$(x)' ]");
    EXPECT_EQ(Said("fake-open", "file:///a b;$(x)"), "");
}

TEST_F(FakeOpener, SaysHowTheOpenerFailed) {
    Opener("exit 3");
    EXPECT_EQ(Said("fake-open", "file:///x/index.html"),
              "cannot open file:///x/index.html: fake-open ended with status 3");
    Opener("kill -9 $$");
    EXPECT_EQ(Said("fake-open", "file:///x"), "cannot open file:///x: fake-open was ended by signal 9");
}

TEST_F(FakeOpener, SaysWhenTheOpenerIsMissingAndEscapesTheAddress) {
    EXPECT_EQ(Said("no-such-opener", "file:///\x1b[2J"),
              "cannot open file:///\\x1b[2J: no-such-opener is not installed (Debian package xdg-utils)");
}

}  // namespace
}  // namespace vaskar
