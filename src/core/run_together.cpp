#include "core/run_together.h"

#include <atomic>
#include <system_error>
#include <thread>

void run_together(const std::vector<std::function<void()>>& tasks, size_t at_once) {
    const size_t together = at_once == 0 || at_once > tasks.size() ? tasks.size() : at_once;
    const size_t threads = together > 0 ? together - 1 : 0;  // the caller's thread is one of them
    std::atomic<size_t> next{0};
    const auto take_tasks = [&tasks, &next] {
        for (size_t i = next++; i < tasks.size(); i = next++)
            tasks[i]();
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (size_t i = 0; i < threads; i++) {
        try {
            workers.emplace_back(take_tasks);
        } catch (const std::system_error&) {
            break;  // no thread to spare: the caller's thread takes the rest below
        }
    }
    take_tasks();
    for (std::thread& worker : workers)
        worker.join();
}
