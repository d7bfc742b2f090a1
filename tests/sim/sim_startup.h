#pragma once
// The simulated PC's folder listings and system clock (the FILETIME clock that stamps switched-off
// startup items). At boot no folder can be listed and the clock reads 15 December 2026, 09:30 UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

void reset_startup_system();

// What listing `folder` gives (names in this order); nothing makes the folder unreadable.
void set_folder_entries(const std::string& folder, std::optional<std::vector<std::string>> names);

void set_system_filetime(std::uint64_t filetime);

}  // namespace sim
