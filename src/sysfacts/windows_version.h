#pragma once
// The Windows name, feature version and build, as the system check shows them.
#include <string>

inline constexpr const char* CURRENT_VERSION_KEY = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// "Windows 11 23H2 (build 22631.4890)" from CurrentBuildNumber, DisplayVersion and UBR as texts.
// Builds from 22000 on are Windows 11; a build that does not parse counts as 0.
std::string windows_version_text(const std::string& build, const std::string& display_version, const std::string& ubr);

std::string read_windows_version();
