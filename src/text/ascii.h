#pragma once
// ASCII letter case, for texts whose letters are ASCII by their format (GUIDs, hexadecimal digits,
// registry key names, host names, file extensions). Other bytes, UTF-8 included, stay as they are;
// text/lower_case.h has the Unicode rule for names people read.
#include <string>
#include <string_view>

inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ascii_lower(std::string_view text);

// Equal when letter case (ASCII only) is ignored.
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b);
