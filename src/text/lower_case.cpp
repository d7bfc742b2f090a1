#include "text/lower_case.h"

#include <algorithm>
#include <cstdint>

#include "text/unicode.h"

namespace {

struct LowerRun {
    char32_t first, last;
    std::uint8_t stride;
    std::int32_t delta;
};

constexpr LowerRun LOWER_RUNS[] = {
#include "text/lower_case_table.inc"
};

constexpr char32_t CAPITAL_I_WITH_DOT = 0x0130;  // the one character whose lower case is two

char32_t lower_of(char32_t c) {
    // The runs are sorted and do not overlap: the last run starting at or before c is the candidate.
    const LowerRun* end = std::end(LOWER_RUNS);
    const LowerRun* run = std::upper_bound(std::begin(LOWER_RUNS), end, c,
                                           [](char32_t value, const LowerRun& r) { return value < r.first; });
    if (run == std::begin(LOWER_RUNS))
        return c;
    --run;
    if (c > run->last || (c - run->first) % run->stride != 0)
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

void append_code_point(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

}  // namespace

std::string unicode_lower(std::string_view text) {
    const std::u16string units = utf8_to_utf16(text);
    std::u16string lowered;
    lowered.reserve(units.size());
    for (size_t i = 0; i < units.size(); i++) {
        char32_t c = units[i];
        // utf8_to_utf16 gives well-formed UTF-16: a high surrogate is always followed by a low one.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (c == CAPITAL_I_WITH_DOT) {
            lowered += u"i\u0307";
            continue;
        }
        append_code_point(lowered, lower_of(c));
    }
    return utf16_to_utf8_lossy(lowered);
}
