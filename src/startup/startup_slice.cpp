#include "startup/startup_slice.h"

#include "startup/startup_entries.h"

void reload_startup(StartupSlice& slice) {
    slice.entries = read_startup_entries();
}
