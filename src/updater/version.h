#pragma once
// Version texts as the update server writes them ("0.10.1", "v0.11") and their ordering.
#include <cstdint>
#include <string_view>
#include <vector>

// The numbers of a version text: white space trimmed, every leading "v" removed, split at ".";
// each piece a decimal number (a leading "+" allowed). A piece that is empty, not a number or
// larger than 4294967295 counts as 0, so "0.10.0-beta" reads as 0, 10, 0.
std::vector<std::uint32_t> version_numbers(std::string_view text);

// Whether `offered` is strictly newer than `current`: the first differing number decides; when
// one list begins the other, the longer one is newer (0.10.0.1 is newer than 0.10.0).
bool is_newer_version(std::string_view offered, std::string_view current);
