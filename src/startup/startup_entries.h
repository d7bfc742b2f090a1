#pragma once
// Reading the startup items from the places Task Manager's Startup page uses, and switching one
// the way Task Manager does: only its approval flag is written, the item itself stays untouched.
#include <vector>

#include "core/result.h"
#include "startup/startup_entry.h"

// The source labels, in reading order.
inline constexpr const char* SOURCE_CURRENT_USER = "Current user";
inline constexpr const char* SOURCE_ALL_USERS = "All users";
inline constexpr const char* SOURCE_ALL_USERS_32 = "All users (32-bit)";
inline constexpr const char* SOURCE_STARTUP_FOLDER = "Startup folder";

// Every startup item: the current user's Run key, the machine's Run key, the machine's 32-bit Run
// key, then the user's Startup folder; sorted by name ignoring case, the reading order kept among
// equal names. Never fails: whatever cannot be read adds nothing, or reads as on.
std::vector<StartupEntry> read_startup_entries();

// Stable sort by the Unicode lower-case form of the names, compared byte by byte.
void sort_by_name(std::vector<StartupEntry>& entries);

// Writes the item's approval flag. On success the entry follows (`enabled` = on) and the outcome
// says what changed; on failure the entry is left as it was and the outcome holds the error.
Outcome set_startup_enabled(StartupEntry& entry, bool on);
