#include "worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace vaskar::tools {

std::vector<TaskFailure> run_tasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task,
                                   OnFailure on_failure) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failures_lock;
    std::vector<TaskFailure> failures;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            if (failed && on_failure == OnFailure::StartNoMore) return;
            std::string what;
            try {
                task(i);
                continue;
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
                what = "an unknown error";
            }
            const std::lock_guard lock(failures_lock);
            failures.push_back({i, what});
            failed = true;
        }
    };
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < std::max(1u, threads); ++t) workers.emplace_back(work);
        work();
    }
    std::sort(failures.begin(), failures.end(),
              [](const TaskFailure& a, const TaskFailure& b) { return a.index < b.index; });
    return failures;
}

}  // namespace vaskar::tools
