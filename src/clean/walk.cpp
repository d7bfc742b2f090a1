/*
 * Walks a folder tree depth first and either counts or deletes the files that pass the name and
 * age rules. Both modes share one path up to the last step, so they select files alike. Deletion
 * does not rely on the listing: each file is reopened and judged again through its own handle,
 * since it may have changed in between.
 */
#include "clean/walk.h"


#include "clean/folder_access.h"
#include "text/ascii.h"

WalkResult& WalkResult::operator+=(const WalkResult& other) {
    bytes += other.bytes;
    files += other.files;
    in_use += other.in_use;
    return *this;
}

bool name_qualifies(const std::string& name, const std::optional<std::vector<std::string>>& patterns) {
    if (!patterns)
        return true;
    // Only the name is lowered, so patterns must already be lower case. An empty pattern list
    // matches nothing, unlike an absent one.
    const std::string lower = ascii_lower(name);
    for (const std::string& pattern : *patterns) {
        if (lower.size() < pattern.size())
            continue;
        const bool suffix = !pattern.empty() && pattern[0] == '.';
        // For "setup.log" and ".log" the comparison starts at 9 - 4 = 5; a pattern without a
        // leading point is compared from 0.
        const size_t at = suffix ? lower.size() - pattern.size() : 0;
        if (lower.compare(at, pattern.size(), pattern) == 0)
            return true;
    }
    return false;
}

bool old_enough(std::int64_t modified, std::int64_t now, std::uint64_t min_age_days) {
    if (min_age_days == 0)
        return true;
    // Must precede the cast below, where a negative difference would turn into a huge age.
    if (modified > now)
        return false;
    const std::uint64_t whole_seconds = static_cast<std::uint64_t>(now - modified) / TICKS_PER_SECOND;
    // Counts whole days only: a file 47 hours old is 1 day old and fails a minimum of 2.
    return whole_seconds / 86'400 >= min_age_days;
}

namespace {

struct Walk {
    const WalkRules& rules;
    WalkMode mode;
    // Taken once per walk, so every file is judged against the same moment.
    std::int64_t now;

    bool qualifies(const EntryInfo& file) const {
        return name_qualifies(file.name, rules.name_patterns) && old_enough(file.modified, now, rules.min_age_days);
    }

    // Deletes a file that qualified when listed. It is opened as it is now (a link swapped in is
    // opened as the link) and checked again through that handle before it goes.
    void delete_file(OpenItem& folder, const EntryInfo& listed, WalkResult& result) const {
        OpenItemPtr file = open_child(folder, listed.name, OpenFor::DeletingFile);
        if (!file) {
            // Any failed open counts here, including a file that has vanished since it was listed.
            result.in_use++;
            return;
        }
        std::optional<EntryInfo> now_info = item_info(*file);
        if (!now_info || now_info->reparse_point || now_info->directory)
            return;
        // item_info leaves the name empty, and the name patterns need it.
        now_info->name = listed.name;
        if (!qualifies(*now_info))
            return;
        if (delete_item(*file)) {
            result.bytes += now_info->size;
            result.files++;
        } else {
            result.in_use++;
        }
    }

    // Removes a subfolder the walk has emptied; one that still holds anything stays.
    static void remove_if_empty(OpenItem& folder, const std::string& name) {
        OpenItemPtr sub = open_child(folder, name, OpenFor::DeletingFolder);
        if (!sub)
            return;
        const std::optional<EntryInfo> info = item_info(*sub);
        if (info && info->directory && !info->reparse_point)
            (void)delete_item(*sub);
    }

    WalkResult contents(OpenItem& folder, int depth) const {
        WalkResult result;
        list_folder(folder, [&](const EntryInfo& entry) {
            if (entry.reparse_point)
                return;  // links and junctions are never followed and never deleted
            if (entry.directory) {
                // Folders at level 32 are still listed, but their subfolders are skipped and stay
                // in place.
                if (!rules.recursive || depth + 1 > MAX_WALK_DEPTH)
                    return;
                OpenItemPtr sub = open_child(folder, entry.name, OpenFor::Listing);
                if (!sub)
                    return;
                // The entry may have been replaced since it was listed, so the opened handle
                // decides.
                const std::optional<EntryInfo> info = item_info(*sub);
                if (!info || info->reparse_point || !info->directory)
                    return;
                result += contents(*sub, depth + 1);
                // Closes the listing handle first, because a folder marked for deletion disappears
                // only when its last handle closes.
                sub.reset();
                if (mode == WalkMode::Delete)
                    remove_if_empty(folder, entry.name);
                return;
            }
            if (!qualifies(entry))
                return;
            if (mode == WalkMode::Measure) {
                result.bytes += entry.size;
                result.files++;
            } else {
                delete_file(folder, entry, result);
            }
        });
        return result;
    }
};

}  // namespace

WalkResult walk_folder(const std::string& folder, const WalkRules& rules, WalkMode mode) {
    OpenItemPtr top = open_top_folder(folder);
    if (!top)
        return {};
    const Walk walk{rules, mode, system_time_now()};
    return walk.contents(*top, 0);
}
