/*
 * Reads and builds the flag that decides whether a startup item starts.
 */
#include "startup/approval_flag.h"

bool approval_allows_start(const RegValue& flag) {
    if (flag.kind != RegValue::Kind::Bin || flag.bin.empty())
        return true;
    return (flag.bin[0] & 0x01) == 0;
}

std::vector<std::uint8_t> approval_bytes(bool on, std::uint64_t filetime_now) {
    std::vector<std::uint8_t> bytes(12, 0);
    bytes[0] = on ? 0x02 : 0x03;
    // Lowest byte first: a time of 0x0102 gives bytes[4] = 02 and bytes[5] = 01.
    if (!on)
        for (int i = 0; i < 8; i++)
            bytes[4 + i] = static_cast<std::uint8_t>(filetime_now >> (8 * i));
    return bytes;
}
