#pragma once
// The simulated PC that the native tests link in place of the Windows layer. Tests set its state
// through these functions; reset() brings back a freshly booted, elevated PC.
#include <filesystem>
#include <optional>

namespace sim {

void reset();

void set_clock(double seconds);
void advance_clock(double seconds);

void set_admin(bool admin);
void set_executable_path(std::optional<std::filesystem::path> path);

}  // namespace sim
