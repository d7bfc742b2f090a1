#pragma once
// How much each clean category holds now.
#include <cstdint>
#include <optional>
#include <vector>

#include "clean/categories.h"

struct Measurement {
    std::optional<std::uint64_t> bytes;  // nothing when the size is known only after cleaning
    std::uint64_t files = 0;
};

// Folders: what the walk would delete. ComponentCleanup: no size. DeliveryCache: the whole cache.
Measurement measure_category(const CleanCategory& category);

// Every category in table order (the work of the measurement job).
std::vector<Measurement> measure_all(const std::vector<CleanCategory>& categories);

// The rules the walk applies to the category's folders.
struct WalkRules;
WalkRules walk_rules(const CleanCategory& category);
