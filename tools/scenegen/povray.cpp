/*
 * Turns scene text into a PNG by running POV-Ray as a child process and waiting for it. RunPovray
 * writes the scene, clears the old image, spawns the program with its output going to a log, then
 * judges the run by its exit status and by whether an image exists. A failed run returns a message
 * that LogTail builds from the log, while file-system errors on the way are thrown.
 */
#include "tools/scenegen/povray.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/common/atomic_file.h"
#include "tools/common/source_lines.h"

extern char** environ;

namespace vaskar::scenegen {

namespace fs = std::filesystem;

namespace {

// Keeps at most the last 12 lines: a log of 20 starts at index 8, and the size test stops the
// unsigned subtraction from wrapping on a shorter one.
std::string LogTail(const fs::path& log) {
    std::string text;
    try {
        text = tools::ReadTextFile(log);
    } catch (const std::exception&) {
        return "(no log)";
    }
    const auto lines = tools::SplitSourceLines(text);
    std::ostringstream out;
    const std::size_t from = lines.size() > 12 ? lines.size() - 12 : 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        out << "\n    " << lines[i].text;
    }
    return out.str();
}

// posix_spawn's file actions, freed on every path.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

PovrayRun RunPovray(const fs::path& workDir, const std::string& stem, const std::string& source,
                    const std::vector<std::string>& options) {
    fs::create_directories(workDir);
    const fs::path scene = workDir / (stem + ".pov");
    const fs::path image = workDir / (stem + ".png");
    const fs::path log = workDir / (stem + ".log");
    {
        tools::PendingFile pending(scene);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Commit.
        std::ofstream(pending.TempPath(), std::ios::binary) << source;
        pending.Commit();
    }
    // An image left by an earlier run would otherwise pass the existence check below.
    fs::remove(image);

    std::vector<std::string> words{"povray", "+I" + stem + ".pov", "+O" + stem + ".png", "+FN8", "-D", "-P", "-V"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into these strings, so words must not grow after this loop.
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    FileActions actions;
    posix_spawn_file_actions_addchdir_np(actions.get(), workDir.c_str());
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptor 1 must already be open on the log, as the actions run in order.
    posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, "povray", actions.get(), nullptr, argv.data(), environ)) {
        return {false, {}, "cannot run povray (install the povray package): " + std::string(std::strerror(error))};
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::is_regular_file(image)) {
        return {false, {}, "povray failed on " + scene.string() + ":" + LogTail(log)};
    }
    return {true, image, {}};
}

}  // namespace vaskar::scenegen
