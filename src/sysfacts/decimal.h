#pragma once
// Whole numbers written the way Windows stores them in the registry's text values.
#include <cstdint>
#include <optional>
#include <string_view>

// Plain decimal digits, optionally after one "+"; nothing for anything else (spaces, signs,
// overflow, no digits).
std::optional<std::uint32_t> parse_u32(std::string_view text);

// The same, also allowing one "-".
std::optional<std::int32_t> parse_i32(std::string_view text);
