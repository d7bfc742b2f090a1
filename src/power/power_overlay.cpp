/*
 * Formats a Guid as text, padding each field with zeros to its full width, so the length is always
 * 36.
 */
#include "power/power_overlay.h"

#include <cstdio>

std::string guid_text(const Guid& g) {
    // 32 digits, 4 hyphens and the closing zero.
    char buffer[37];
    std::snprintf(buffer, sizeof(buffer), "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned>(g.data1), static_cast<unsigned>(g.data2), static_cast<unsigned>(g.data3),
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return buffer;
}
