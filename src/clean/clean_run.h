#pragma once
// The cleaning run: the selected categories one after another, with progress and one report line
// per category. Runs as a background job; the run itself never fails.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clean/categories.h"

struct CleanReport {
    std::string title;
    std::optional<std::uint64_t> freed = 0;  // none: a reading it is computed from was missing
    std::uint64_t in_use = 0;
    std::optional<std::string> error;
};

// What the run needs from outside the cleaner, handed in so that the run holds no references to
// the application: the free space of a drive in GiB (nothing when Windows cannot tell), the
// monotonic clock in seconds, and where progress goes.
struct CleanRunContext {
    std::function<std::optional<double>(char drive_letter)> free_gib;
    std::function<double()> seconds_now;
    // The progress line ("{title}" or "{title}: {DISM progress}"), with DISM's percentage (0 to 1)
    // when one is known, and how many categories are done.
    std::function<void(const std::string& current, std::optional<double> fraction, int done, int total)> progress;
};

// The selected categories in table order, with the DISM category moved to the end.
std::vector<CleanCategory> clean_order(const std::vector<CleanCategory>& selected);

// Cleans the categories in the given order and returns one report line for each.
std::vector<CleanReport> run_clean(const std::vector<CleanCategory>& categories, const CleanRunContext& context);

// The command that clears the Delivery Optimization cache.
inline constexpr const char* DELIVERY_CACHE_SCRIPT = "Delete-DeliveryOptimizationCache -Force";
