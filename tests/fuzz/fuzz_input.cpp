/*
 * Cuts a fuzz input's bytes into parts at each separator, and turns a failed check into an abort,
 * which libFuzzer reports as a crash.
 */
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>

#include "text/unicode.h"

std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = all.find(PART_SEPARATOR, start);
        // Empty parts are kept so later ones hold their index: "a\n@@\n\n@@\nb" gives "a", "" and
        // "b".
        parts.emplace_back(all.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + PART_SEPARATOR.size();
    }
}

void fuzz_check(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "reader check failed: %s\n", what);
    std::abort();
}

bool is_valid_utf8(std::string_view text) {
    // Relies on utf8_lossy returning valid text unchanged and altering anything else.
    return utf8_lossy(text) == text;
}
