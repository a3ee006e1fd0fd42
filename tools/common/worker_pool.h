// Running a batch of independent tasks on a few threads, the calling thread
// among them. Each task is started once, in index order as threads free up;
// what a task throws becomes a failure, kept with its index.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vaskar::tools {

struct TaskFailure {
    std::size_t index;
    std::string what;
};

enum class OnFailure { KeepGoing, StartNoMore };

// Runs task(i) for every i below `count` on `threads` threads (at least
// one). With StartNoMore, no task starts once one has failed (those running
// finish). Returns the failures in index order.
std::vector<TaskFailure> RunTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task,
                                  OnFailure onFailure = OnFailure::KeepGoing);

}  // namespace vaskar::tools
