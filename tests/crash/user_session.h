#pragma once
// A user's session with the Boost tab: the program starts as it does (backup, detection, first-scan
// record), then the user flips single switches and runs the bulk actions, in a random order.
#include <optional>
#include <random>
#include <string>

void run_session(std::mt19937& random, const std::optional<std::string>& game_folder);
