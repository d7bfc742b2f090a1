/*
 * Converts text between UTF-8 and UTF-16, repairs invalid input, and measures or cuts UTF-8 text.
 * Whatever has to decode UTF-8 goes through next_utf8, which moves the caller's position on by at
 * least one byte, so the loops built on it end. first_line, character_count and first_characters
 * don't decode: they look at single bytes. No state is kept between calls.
 */
#include "text/unicode.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The size of c picks the length: U+20AC is below 0x10000 and becomes E2 82 AC. Surrogates are not
// caught here, so callers must replace them first.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`. Returns the code point (U+FFFD for an invalid sequence) and
// advances `pos` past it; an invalid sequence consumes its longest valid beginning, at least a byte.
char32_t next_utf8(std::string_view s, size_t& pos) {
    // char may be signed: without the cast, bytes from 0x80 on could turn negative and fail the
    // range checks.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Read without a bounds check: `pos` must be inside the text.
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        pos++;
        return b0;
    }
    int length = 0;
    char32_t c = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out, as they could only begin overlong forms; they end in the last branch
    // as invalid.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;       // no overlong forms
        if (b0 == 0xED) hi = 0x9F;       // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;       // nothing above U+10FFFF
    } else {
        pos++;
        return REPLACEMENT;
    }
    size_t i = pos + 1;
    for (int k = 1; k < length; k++, i++) {
        const unsigned char lower = k == 1 ? lo : 0x80, upper = k == 1 ? hi : 0xBF;
        // The byte that does not fit is not consumed: E2 82 41 gives one U+FFFD for the first two
        // bytes, and 41 is then read as "A".
        if (i >= s.size() || byte(i) < lower || byte(i) > upper) {
            pos = i;
            return REPLACEMENT;
        }
        c = (c << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    return c;
}

// Steps over one UTF-8 sequence at `pos`; true when it is invalid. U+FFFD itself is valid: three
// bytes, where an invalid sequence gives it for fewer.
bool next_is_invalid(std::string_view bytes, size_t& pos) {
    const size_t start = pos;
    // The length alone does not settle it: F0 9F 98 with its fourth byte missing also advances by
    // three, so the bytes are compared too.
    return next_utf8(bytes, pos) == REPLACEMENT && !(pos - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD");
}

}  // namespace

std::string utf16_to_utf8_lossy(const char16_t* units, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; i++) {
        const char16_t u = units[i];
        // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = U+1F600. A high surrogate at the very
        // end fails the i + 1 test and is replaced below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((static_cast<char32_t>(u - 0xD800) << 10) | (units[i + 1] - 0xDC00)));
            i++;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            append_utf8(out, REPLACEMENT);
        } else {
            append_utf8(out, u);
        }
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence gives more units than it has bytes (four bytes give two
    // units).
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = next_utf8(text, pos);
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            // One unit is enough, since next_utf8 returns no surrogates.
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t start = pos;
        if (next_is_invalid(bytes, pos))
            append_utf8(out, REPLACEMENT);
        else
            out.append(bytes.substr(start, pos - start));
    }
    return out;
}

std::size_t first_invalid_utf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t start = pos;
        if (next_is_invalid(bytes, pos))
            return start;
    }
    return std::string_view::npos;
}

bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string trim_text(std::string_view text) {
    // Walk the code points once, remembering where the first and last non-space ones are.
    size_t first = text.size(), end = 0, pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        // Decoded rather than tested by byte: the byte A0 is also the second half of "à" (C3 A0).
        // Invalid bytes decode to U+FFFD, which is no space, so they are kept unchanged.
        const char32_t c = next_utf8(text, pos);
        if (!is_unicode_space(c)) {
            if (first == text.size())
                first = start;
            // One past the last non-space character so far: " a b " ends with first 1 and end 4,
            // which gives "a b".
            end = pos;
        }
    }
    if (first == text.size())
        return {};
    return std::string(text.substr(first, end - first));
}

std::string first_line(std::string_view text) {
    // Without a line feed, find gives npos and substr takes the whole text.
    std::string line(text.substr(0, text.find('\n')));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (starts_utf8_character(static_cast<unsigned char>(c)))
            count++;
    return count;
}

std::string first_characters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    // Stops at the first byte of character count + 1, so no character is split: one character of
    // "éa" ends at byte 2. `seen` moves only on bytes that begin a character, because && skips the
    // rest otherwise.
    for (std::size_t seen = 0; end < text.size(); end++)
        if (starts_utf8_character(static_cast<unsigned char>(text[end])) && seen++ == count)
            break;
    return std::string(text.substr(0, end));
}
