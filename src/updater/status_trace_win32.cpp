/*
 * Sends the prefixed line to the Windows debug output, newline added.
 */
#include "updater/status_trace.h"

#include <windows.h>

#include "platform/wide_text.h"

void trace_update_status(const std::string& line) {
    ::OutputDebugStringW(to_wide("ZintraBoost updater: " + line + "\n").c_str());
}
