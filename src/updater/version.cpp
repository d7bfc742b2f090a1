/*
 * Turns version texts into lists of numbers and compares those, so that 0.10 ranks above 0.9,
 * which a comparison of the texts would reverse.
 */
#include "updater/version.h"

#include <algorithm>
#include <string>

#include "text/unicode.h"

namespace {

std::uint32_t piece_number(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return 0;
    std::uint64_t value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps the 64-bit value from overflowing, however long the piece
        // is.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::vector<std::uint32_t> version_numbers(std::string_view text) {
    const std::string trimmed = trim_text(text);
    std::string_view rest(trimmed);
    while (!rest.empty() && rest.front() == 'v')
        rest.remove_prefix(1);
    std::vector<std::uint32_t> numbers;
    for (;;) {
        const size_t dot = rest.find('.');
        // Without a dot the whole rest is the piece, so the list has at least one number: an empty
        // text gives a single 0.
        numbers.push_back(piece_number(rest.substr(0, dot)));
        if (dot == std::string_view::npos)
            return numbers;
        rest.remove_prefix(dot + 1);
    }
}

bool is_newer_version(std::string_view offered, std::string_view current) {
    const std::vector<std::uint32_t> a = version_numbers(offered);
    const std::vector<std::uint32_t> b = version_numbers(current);
    // The current version goes first: "current is less than offered" is the question, and equal
    // lists answer false.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}
