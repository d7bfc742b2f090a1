#pragma once
// Handing the process over to the updated executable.
#include <string>

#include "core/result.h"

// Starts the program at `exe` with the one argument, closes the handles of the new process and
// returns without waiting for it.
Status start_program_detached(const std::string& exe, const std::string& argument);

// Ends this process at once with the exit code: no window is closed and no thread is waited for.
// Returns only in the simulation.
void end_process_now(int code);
