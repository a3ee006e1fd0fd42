/*
 * Spreads a batch over threads that draw indices from one atomic counter until it reaches count,
 * so no index is run twice. Exceptions are caught inside the worker, since one leaving a thread
 * would end the program.
 */
#include "tools/common/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace vaskar::tools {

std::vector<TaskFailure> RunTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task,
                                  OnFailure onFailure) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failuresLock;
    std::vector<TaskFailure> failures;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            if (failed && onFailure == OnFailure::StartNoMore) return;
            std::string what;
            try {
                task(i);
                continue;
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
                what = "an unknown error";
            }
            const std::lock_guard lock(failuresLock);
            failures.push_back({i, what});
            failed = true;
        }
    };
    {
        // The jthreads join when this block closes, so failures is complete and no longer shared
        // when it is sorted without the lock.
        std::vector<std::jthread> workers;
        // Counts from 1 because the calling thread is a worker too.
        for (unsigned t = 1; t < std::max(1u, threads); ++t) workers.emplace_back(work);
        work();
    }
    std::sort(failures.begin(), failures.end(),
              [](const TaskFailure& a, const TaskFailure& b) { return a.index < b.index; });
    return failures;
}

}  // namespace vaskar::tools
