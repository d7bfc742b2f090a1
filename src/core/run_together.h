#pragma once
// Runs slow, independent pieces of work at the same time and waits for all of them.
#include <cstddef>
#include <functional>
#include <vector>

// The tasks on at most `at_once` threads of their own, each taking the next task that no thread
// has taken; when no thread can be had, the caller's thread does the rest. Returns when every task
// has ended. The tasks must not throw.
void run_together(const std::vector<std::function<void()>>& tasks, size_t at_once = 0);
