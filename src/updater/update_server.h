#pragma once
// Where updates come from. The base address is a setting: the value "UpdateServer" under
// HKLM\SOFTWARE\ZintraBoost (only administrators can change it, as befits what an elevated
// program installs), or the publisher's address built in with the release keys
// (release_source.h) when that value is absent or empty.
#include <cstdint>
#include <string>

#include "core/result.h"

inline constexpr const char* UPDATE_SERVER_KEY = "SOFTWARE\\ZintraBoost";
inline constexpr const char* UPDATE_SERVER_VALUE = "UpdateServer";

// The setting's text as given (`built_in` when it is not set).
std::string configured_update_server(const std::string& built_in);

// The base address to use: trimmed, without trailing slashes, and https only.
Result<std::string> usable_base_address(const std::string& setting);

// base + "/version.json?t=" + seconds (negative seconds count as 0).
std::string manifest_address(const std::string& base, std::int64_t unix_seconds);

// base + "/version.json.sig?t=" + seconds, the manifest's signature.
std::string signature_address(const std::string& base, std::int64_t unix_seconds);

// base + "/" + file.
std::string download_address(const std::string& base, const std::string& file);
