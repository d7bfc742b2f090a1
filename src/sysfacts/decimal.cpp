/*
 * Parses decimal text strictly: the public functions strip at most one sign, and a shared helper
 * checks the digits before each applies its own range.
 */
#include "sysfacts/decimal.h"

namespace {

// The digits' value if every character is a digit and there is at least one; capped past 2^32.
std::optional<std::uint64_t> digits_value(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps `value` within 32 bits before the next multiplication, so
        // even very long input cannot overflow the 64-bit sum.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::uint32_t> parse_u32(std::string_view text) {
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const std::optional<std::uint64_t> value = digits_value(text);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::int32_t> parse_i32(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    const std::optional<std::uint64_t> value = digits_value(text);
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
    if (!value || *value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value));
}
