#pragma once
// Short advice for well-known startup programs: keep it on, or safe to switch off.
#include <optional>
#include <string>

#include "startup/startup_entry.h"

struct StartupHint {
    std::string text;
    bool keep_on = false;  // drivers and the like: shown as "keep on" advice
};

// The first row of the hint table with a pattern found in the lower-cased "name command", as plain
// substring search (so "edge" also matches inside "knowledge"); nothing when no row matches.
std::optional<StartupHint> hint_for(const StartupEntry& entry);
