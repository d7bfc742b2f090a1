#pragma once
// Runs slow, independent pieces of work at the same time and waits for all of them.
#include <cstddef>
#include <functional>
#include <vector>

// Runs the tasks with at most `at_once` of them at the same time (all at once when it is 0): the
// caller's thread and up to `at_once - 1` threads of their own each take the next task that none
// has taken. When no thread can be had, the caller's thread does the rest. Returns when every task
// has ended. The tasks must not throw.
void run_together(const std::vector<std::function<void()>>& tasks, size_t at_once = 0);
