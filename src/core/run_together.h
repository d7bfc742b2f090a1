#pragma once
// Runs slow, independent pieces of work at the same time and waits for all of them.
#include <functional>
#include <vector>

// Each task on a thread of its own; a task for which no thread can be had runs on the caller's
// thread instead. Returns when every task has ended. The tasks must not throw.
void run_together(const std::vector<std::function<void()>>& tasks);
