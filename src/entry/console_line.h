#pragma once
// One line on a standard handle, the way both programs write to a console, a file or a pipe.
#include <string>

// Writes the text and a line break ("\r\n") to the handle: UTF-16 when it is a console (which
// shows it as it is, whatever its code page), UTF-8 bytes to a file or a pipe. A null or invalid
// handle gets nothing.
void write_console_line(void* handle, const std::string& text);

// Whether the handle is one a line can be written to (neither null nor INVALID_HANDLE_VALUE).
bool usable_console_handle(void* handle);
