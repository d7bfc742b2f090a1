#pragma once
// The approval flag that Windows keeps per startup item under the Explorer "StartupApproved" keys:
// a binary value named like the item, 12 bytes when written.
#include <cstdint>
#include <vector>

#include "reg/reg_value.h"

// Whether the flag lets the item start: a binary value is "off" exactly when bit 0 of its first byte
// is set; a missing, empty or non-binary value counts as "on".
bool approval_allows_start(const RegValue& flag);

// The 12 bytes written to switch an item: 02 (on) or 03 (off), three zeros, then the switching time
// as a little-endian FILETIME when off, or eight zeros when on.
std::vector<std::uint8_t> approval_bytes(bool on, std::uint64_t filetime_now);
