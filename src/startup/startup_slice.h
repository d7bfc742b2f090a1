#pragma once
// The Startup apps area's part of the application state: the list as last read. It is a snapshot,
// replaced as a whole on each reload; a switch changes its one entry in place.
#include <vector>

#include "startup/startup_entry.h"

struct StartupSlice {
    std::vector<StartupEntry> entries;
};

// Reads the list again and replaces the held one.
void reload_startup(StartupSlice& slice);

// Takes the state of an item after its switch ran: the held entry for the same item (name, source
// and flag place) follows it. The list may have been read again meanwhile, so the row is not trusted.
void take_switched_item(StartupSlice& slice, const StartupEntry& item);
