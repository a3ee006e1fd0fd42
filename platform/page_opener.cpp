/*
 * Checks that the opener can be found, spawns it, and leaves a detached thread to wait for it.
 * Each way of failing goes through Said, which prints the line and also returns it, so the
 * caller's future and standard error carry the same text.
 */
#include "platform/page_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/printable.h"

extern char** environ;

namespace vaskar {
namespace {

// Whether an executable of that name lies in one of the PATH's directories.
bool ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Not <, so that an empty last entry counts too: "/bin:" has size 5, and the turn with start
    // at 5 looks in ".".
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        // An empty PATH entry stands for the current directory.
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// What went wrong with the opener that ended with `status` ("" if nothing).
std::string Complaint(const std::string& opener, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFEXITED(status)) return opener + " ended with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return opener + " was ended by signal " + std::to_string(WTERMSIG(status));
    return opener + " ended abnormally";
}

// The future is ready on return, so the early failures can return it as it is and the waiting
// thread can take its text without blocking.
std::future<std::string> Said(const std::string& address, const std::string& complaint) {
    std::promise<std::string> said;
    std::string line;
    if (!complaint.empty()) {
        line = "cannot open " + EscapeBytes(address) + ": " + complaint;
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    said.set_value(line);
    return said.get_future();
}

}  // namespace

std::future<std::string> OpenPage(const std::string& opener, const std::string& address) {
    if (!ProgramOnPath(opener)) return Said(address, opener + " is not installed (Debian package xdg-utils)");
    // argv takes pointers to writable characters, so both strings are copied and ended with a zero
    // byte.
    std::vector<char> program(opener.begin(), opener.end()), argument(address.begin(), address.end());
    program.push_back('\0');
    argument.push_back('\0');
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself and does not report through errno.
    if (const int failed = ::posix_spawnp(&child, program.data(), nullptr, nullptr, argv, environ)) {
        return Said(address, opener + " could not be started: " + std::strerror(failed));
    }
    std::promise<std::string> said;
    std::future<std::string> result = said.get_future();
    // The thread outlives this call, so it owns copies of the strings and the promise itself. A
    // promise's future, unlike one from std::async, does not block when it is dropped.
    std::thread([child, opener, address, said = std::move(said)]() mutable {
        int status = 0;
        pid_t ended;
        // A signal can interrupt the wait before the opener ends; then it is begun again, so the
        // child is still reaped.
        do ended = ::waitpid(child, &status, 0);
        while (ended < 0 && errno == EINTR);
        // Nothing to say when the child was reaped elsewhere.
        said.set_value(ended == child ? Said(address, Complaint(opener, status)).get() : "");
    }).detach();
    return result;
}

}  // namespace vaskar
