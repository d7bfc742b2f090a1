/*
 * Refreshes the held startup list as a whole, or copies one item's `enabled` flag onto each held
 * entry with the same identity.
 */
#include "startup/startup_slice.h"

#include "startup/startup_entries.h"

void reload_startup(StartupSlice& slice) {
    slice.entries = read_startup_entries();
}

void take_switched_item(StartupSlice& slice, const StartupEntry& item) {
    for (StartupEntry& entry : slice.entries)
        if (entry.name == item.name && entry.source == item.source && entry.approved_key == item.approved_key &&
            entry.root == item.root)
            entry.enabled = item.enabled;
}
