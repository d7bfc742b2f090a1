#pragma once
// Start-up rules that do not depend on Windows: the command line, the single-instance retry budget
// and the executable an update left behind.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// True when one argument (the program path included) is exactly "--after-update".
bool has_after_update(const std::vector<std::string>& args);

// How often a new instance retries the single-instance mutex: after an update the old instance may
// still be shutting down, so it waits up to 40 pauses of MUTEX_RETRY_PAUSE; otherwise it tries once.
int mutex_retry_budget(bool after_update);

// The executable with its extension replaced by "old.exe" (ZintraBoost.exe -> ZintraBoost.old.exe).
std::filesystem::path leftover_path(const std::filesystem::path& exe);

// Deletes the leftover, trying `attempts` times with `pause` in between. Returns how many delete
// attempts were made (0 when there was nothing to delete). Never reports an error.
int remove_leftover(const std::filesystem::path& leftover, int attempts, std::chrono::milliseconds pause);

// The start-up thread's job: remove the running executable's leftover, 20 attempts 250 ms apart.
void cleanup_old_exe();
