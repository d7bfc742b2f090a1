#pragma once
// Seam: what reading and switching startup items needs from Windows beyond the registry (Windows,
// or the simulated PC in the native tests).
#include <cstdint>
#include <string>
#include <vector>

// The names of every entry in the folder (files and sub-folders, never "." or ".."), in the order
// Windows lists them; none when the folder cannot be opened.
std::vector<std::string> folder_entry_names(const std::string& folder);

// The current system time as a FILETIME: 100-nanosecond intervals since 1 January 1601 UTC.
std::uint64_t system_time_as_filetime();
