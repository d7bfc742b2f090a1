// The simulated folder listings and system clock behind startup/startup_system.h. Folder paths
// compare without regard to ASCII letter case, as on Windows.
#include <algorithm>
#include <map>
#include <mutex>

#include "sim/sim_pc.h"
#include "startup/startup_system.h"
#include "text/ascii.h"

namespace {

constexpr std::uint64_t BOOT_FILETIME = 134418006000000000ull;  // 2026-12-15 09:30:00 UTC

// A folder missing from listings and one stored with no names both read back as an empty list.
struct SimStartupSystem {
    std::map<std::string, std::vector<std::string>> listings;  // lower-cased folder -> names
    std::uint64_t filetime = BOOT_FILETIME;
};

// Held by every function that touches state, since tests may set it while other threads read it.
std::mutex startup_mutex;
SimStartupSystem state;

std::string folder_key(const std::string& folder) {
    return ascii_lower(folder);
}

}  // namespace

namespace sim {

void reset_startup_system() {
    std::lock_guard<std::mutex> lock(startup_mutex);
    state = SimStartupSystem{};
}

// nullopt erases the entry, so the folder reads as it did at boot; a second call for one folder
// replaces its names, whatever the letter case: "C:\Start" and "c:\start" share one key.
void set_folder_entries(const std::string& folder, std::optional<std::vector<std::string>> names) {
    std::lock_guard<std::mutex> lock(startup_mutex);
    if (names)
        state.listings[folder_key(folder)] = std::move(*names);
    else
        state.listings.erase(folder_key(folder));
}

void set_system_filetime(std::uint64_t filetime) {
    std::lock_guard<std::mutex> lock(startup_mutex);
    state.filetime = filetime;
}

}  // namespace sim

std::vector<std::string> folder_entry_names(const std::string& folder) {
    std::lock_guard<std::mutex> lock(startup_mutex);
    auto found = state.listings.find(folder_key(folder));
    // The names are copied out under the lock, so a later set_folder_entries or reset leaves the
    // caller's list unchanged.
    return found == state.listings.end() ? std::vector<std::string>() : found->second;
}

std::uint64_t system_time_as_filetime() {
    std::lock_guard<std::mutex> lock(startup_mutex);
    return state.filetime;
}
