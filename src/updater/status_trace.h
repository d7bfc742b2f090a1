#pragma once
// The updater's published steps on the system's debug output (OutputDebugString on Windows):
// visible with a debug-output viewer when a user asks why an update did not arrive, and read by
// the end-to-end tests. Nothing is written to a file or a console.
#include <string>

// One line, e.g. "Failed: bad file name in version.json".
void trace_update_status(const std::string& line);
