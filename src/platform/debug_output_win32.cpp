/*
 * Converts a line to UTF-16 and hands it to OutputDebugStringW.
 */
#include "platform/debug_output.h"

#include <windows.h>

#include "platform/wide_text.h"

void write_debug_output(const std::string& line) {
    ::OutputDebugStringW(to_wide(line + "\n").c_str());
}
