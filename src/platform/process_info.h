#pragma once
// Facts about the running process that come from Windows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The process's command line split as CommandLineToArgvW splits it, the program first.
std::vector<std::string> command_line_args();

// Full path of the running executable, or nothing when Windows cannot tell.
std::optional<std::filesystem::path> executable_path();

// Whether the process runs with administrator rights (IsUserAnAdmin).
bool is_user_admin();

// The account the process runs as, as a SID string ("S-1-5-21-..."), or nothing when Windows
// cannot tell.
std::optional<std::string> process_user_sid();

// LocalSystem's SID: the account deployment tools often run programs as.
inline constexpr const char* LOCAL_SYSTEM_SID = "S-1-5-18";
