#pragma once
// The TLS versions the HTTPS client asks WinHTTP for (WINHTTP_OPTION_SECURE_PROTOCOLS): TLS 1.2
// and 1.3, or TLS 1.2 alone where Windows does not know 1.3 (Wine 8 among them, so only these
// calls' arguments show the rule there).
#include <functional>

// Sets the option through `set` (its value; false when Windows refused it): the pair first, then
// TLS 1.2 alone. False when neither was taken, and the system's defaults stay.
bool choose_secure_protocols(const std::function<bool(unsigned long protocols)>& set);
