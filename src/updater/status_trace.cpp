/*
 * Puts the updater's prefix before a line for the debug output.
 */
#include "updater/status_trace.h"

#include "platform/debug_output.h"

void trace_update_status(const std::string& line) {
    write_debug_output(UPDATE_TRACE_PREFIX + line);
}
