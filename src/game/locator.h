#pragma once
// Finding THE FINALS: Steam libraries, uninstall entries and common folders on every drive.
#include <optional>
#include <string>
#include <vector>

#include "game_files/game_files.h"

// The first folder that holds one of the executables, searched in Steam's libraries, the uninstall
// entries and the common folders on drives C to Z; nothing when the game is not found.
std::optional<std::string> locate_game();

// The steps of the search, for the tests.
std::vector<std::string> steam_roots();
std::vector<std::string> steam_libraries(const std::vector<std::string>& roots);

// Component by component, "\" and "/" alike, letter case counting.
bool same_path(const std::string& a, const std::string& b);
