#pragma once
// Seam: the program's own background threads.
#include <functional>

// Runs `work` on a new thread that nobody waits for. False when the system refused the thread;
// then `work` never runs.
bool start_detached(std::function<void()> work);
