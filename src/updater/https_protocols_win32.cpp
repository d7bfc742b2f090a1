/*
 * Offers `set` two values in order; || skips the second once one is taken.
 */
#include "updater/https_protocols.h"

#include <windows.h>
#include <winhttp.h>

bool choose_secure_protocols(const std::function<bool(unsigned long protocols)>& set) {
    return set(WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3) ||
           set(WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
}
