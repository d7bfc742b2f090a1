#pragma once
// The updater's published steps on the debug output, so that a user can see why an update did
// not arrive.
#include <string>

inline constexpr const char* UPDATE_TRACE_PREFIX = "ZintraBoost updater: ";

// One line, e.g. "Failed: bad file name in version.json".
void trace_update_status(const std::string& line);
