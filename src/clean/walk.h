#pragma once
// The one folder walk, used both to measure and to delete.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WalkRules {
    std::uint64_t min_age_days = 0;  // 0: any age
    std::optional<std::vector<std::string>> name_patterns;
    bool recursive = false;
};

struct WalkResult {
    std::uint64_t bytes = 0;   // size of the files counted
    std::uint64_t files = 0;   // files counted
    std::uint64_t in_use = 0;  // files whose deletion failed (0 when measuring)

    WalkResult& operator+=(const WalkResult& other);
};

enum class WalkMode { Measure, Delete };

// Walks the folder's contents (never the folder itself) with the rules: at most 33 levels deep,
// links and junctions neither followed nor deleted, files filtered by name and age. Measuring counts
// what qualifies; deleting removes it and, when recursive, the subfolders that end up empty. A
// folder that cannot be opened or listed adds nothing.
WalkResult walk_folder(const std::string& folder, const WalkRules& rules, WalkMode mode);

// The deepest level the walk visits: the folder itself is level 0.
inline constexpr int MAX_WALK_DEPTH = 32;

// Whether the file name qualifies under the patterns (compared lower-cased): ".x" patterns must
// end the name, others must begin it. No patterns: every name qualifies.
bool name_qualifies(const std::string& name, const std::optional<std::vector<std::string>>& patterns);

// Whether a file last written at `modified` is old enough at `now` (both in EntryInfo ticks): never
// when it lies in the future, always when min_age_days is 0.
bool old_enough(std::int64_t modified, std::int64_t now, std::uint64_t min_age_days);
