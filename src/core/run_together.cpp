#include "core/run_together.h"

#include <system_error>
#include <thread>

void run_together(const std::vector<std::function<void()>>& tasks) {
    std::vector<std::thread> workers;
    workers.reserve(tasks.size());
    for (const std::function<void()>& task : tasks) {
        try {
            workers.emplace_back(task);
        } catch (const std::system_error&) {
            task();  // no thread to spare: the work is still done, only not alongside
        }
    }
    for (std::thread& worker : workers)
        worker.join();
}
