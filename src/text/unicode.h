#pragma once
// Text is UTF-8 inside the program. Text from Windows and from console tools is decoded leniently:
// every invalid sequence becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8_lossy(const char16_t* units, std::size_t count);
inline std::string utf16_to_utf8_lossy(std::u16string_view units) {
    return utf16_to_utf8_lossy(units.data(), units.size());
}

// UTF-8 to UTF-16 code units; invalid input is first made valid as by utf8_lossy.
std::u16string utf8_to_utf16(std::string_view text);

// Bytes as UTF-8, with U+FFFD for each invalid sequence (the maximal-subpart rule of Unicode).
std::string utf8_lossy(std::string_view bytes);

// Where the first invalid UTF-8 sequence of the bytes begins; npos when they are all valid.
std::size_t first_invalid_utf8(std::string_view bytes);

// The text without leading and trailing white space (every character with the Unicode White_Space
// property); inner white space stays.
std::string trim_text(std::string_view text);

// Whether the code point has the Unicode White_Space property.
bool is_unicode_space(char32_t c);

// The characters of UTF-8 text, counted by the bytes that are not continuation bytes. For text that
// is not valid UTF-8 this is never more than the UTF-16 units that utf8_to_utf16 gives.
std::size_t character_count(std::string_view text);

// The text up to its first line feed, without a carriage return before it.
std::string first_line(std::string_view text);

// Whether the byte begins a UTF-8 character: every byte that is not a continuation byte does.
inline bool starts_utf8_character(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

// The first `count` characters of UTF-8 text, nothing added.
std::string first_characters(std::string_view text, std::size_t count);
