#pragma once
// The one way the program words a Windows error code for the user.
#include <cstdint>
#include <string>

// Windows' own description of the code, then " (os error {code})".
std::string windows_error_text(std::uint32_t code);
