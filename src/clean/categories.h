#pragma once
// The fixed table of what the cleaner may touch: eight categories, each with its folders and the
// rules a file must meet before it may be deleted. Built once at start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class CleanKind { Folders, ComponentCleanup, DeliveryCache };

struct CleanCategory {
    CleanKind kind = CleanKind::Folders;
    std::vector<std::string> folders;  // Folders: walked; DeliveryCache: the cache, measured only
    std::uint64_t min_age_days = 0;    // 0: any age
    std::optional<std::vector<std::string>> name_patterns;
    bool recursive = false;
    std::string id;
    std::string title;
    std::string description;
    bool selected_by_default = true;
};

// The eight categories in table order, their folders resolved from the environment now. A folder
// whose base variable is unset is left out: it would otherwise name a folder relative to wherever
// the program was started.
std::vector<CleanCategory> build_clean_categories();

// Where Windows keeps the Delivery Optimization cache under the Windows folder (measured for
// `delivery_opt` only).
std::string delivery_cache_folder(const std::string& system_root);

// The Windows folder: %SystemRoot%, or C:\Windows when it is not set.
std::string system_root();
