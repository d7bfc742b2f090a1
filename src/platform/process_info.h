#pragma once
// Facts about the running process that come from Windows.
#include <filesystem>
#include <optional>

// Full path of the running executable, or nothing when Windows cannot tell.
std::optional<std::filesystem::path> executable_path();

// Whether the process runs with administrator rights (IsUserAnAdmin).
bool is_user_admin();
