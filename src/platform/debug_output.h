#pragma once
// Lines on the system's debug output (OutputDebugString on Windows): visible with a debug-output
// viewer when a user asks what the program did, and read by the end-to-end tests. Nothing is
// written to a file or a console.
#include <string>

// One line; the line break is added.
void write_debug_output(const std::string& line);
