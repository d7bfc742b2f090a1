#pragma once
// Small pieces the kinds share.
#include <string>

#include "core/result.h"
#include "reg/registry.h"

// Whether a backup map holds a key of this tweak: the bare id or one that starts with id + "|".
template <class Map>
bool holds_tweak(const Map& map, const std::string& id) {
    auto it = map.lower_bound(id);
    return it != map.end() && (it->first == id || it->first.compare(0, id.size() + 1, id + "|") == 0);
}

// Whether a backup map holds a key that starts with `prefix`.
template <class Map>
bool any_key_starts_with(const Map& map, const std::string& prefix) {
    auto it = map.lower_bound(prefix);
    return it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

#include "tweaks/kinds/kind_ops.h"

inline Step fail(const std::string& text) {
    return Status::failure(text);
}

// The save that comes between recording old values and changing Windows. Unless the old values
// are on disk, the change is not made: a program that ended before a revert would lose them.
Step keep_old_values(const Backup& backup);

// A tooltip line for one registry value: where it is, what the tweak writes and what is there now.
std::string reg_line(RegRoot root, const std::string& path, const std::string& name, const std::string& writes);

std::string on_off_text(bool on);
