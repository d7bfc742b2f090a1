#pragma once
// The system's text for a Windows error code. Used only by *_win32.cpp files.
#include <string>

// "Access is denied (os error 5)": the message Windows gives for the code, without the final
// period and line break, and the code itself.
std::string windows_error_text(unsigned long code);
