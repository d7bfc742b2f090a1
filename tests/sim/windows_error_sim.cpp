// The simulated PC has no message table: every code reads as a plain "error".
#include "platform/windows_error.h"

std::string windows_error_text(std::uint32_t code) {
    return "error (os error " + std::to_string(code) + ")";
}
