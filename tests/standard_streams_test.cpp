// A program started with standard input, output or error closed opens them
// on /dev/null first, so that no later file takes their descriptors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/standard_streams.h"

namespace vaskar {
namespace {

// In a child with `closed` descriptors shut: 0 if every standard descriptor
// is open afterwards and the next file opened lies above them.
int ChildStatus(std::initializer_list<int> closed) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const int fd : closed) close(fd);
        if (!EnsureStandardStreams()) _exit(10);
        for (int fd = 0; fd <= 2; ++fd) {
            if (fcntl(fd, F_GETFD) == -1) _exit(20 + fd);
        }
        const int next = open("/dev/null", O_RDONLY);
        _exit(next > 2 ? 0 : 30);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardStreams, EveryClosedOneIsOpenedOnDevNull) {
    EXPECT_EQ(ChildStatus({}), 0);
    EXPECT_EQ(ChildStatus({2}), 0);
    EXPECT_EQ(ChildStatus({0, 2}), 0);
    EXPECT_EQ(ChildStatus({0, 1, 2}), 0);
}

}  // namespace
}  // namespace vaskar
