/*
 * Turns DISM's raw output into a percentage and short texts, and free-space readings into a byte
 * count. Output pieces pass through OutputTail, whose text last_percentage can search for the
 * newest figure, and dism_progress_text words that figure for display.
 */
#include "clean/dism_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/unicode.h"

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes at the end of `bytes` begin a UTF-8 character that is not complete yet.
size_t incomplete_tail(std::string_view bytes) {
    const size_t look = bytes.size() < 3 ? bytes.size() : 3;
    for (size_t back = 1; back <= look; back++) {
        const unsigned char byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (is_continuation(byte))
            continue;
        const size_t length = byte >= 0xF5 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

void OutputTail::append(std::string_view chunk) {
    std::string bytes = pending_;
    bytes.append(chunk);
    const size_t keep = incomplete_tail(bytes);
    pending_ = bytes.substr(bytes.size() - keep);
    bytes.resize(bytes.size() - keep);
    tail_ += utf8_lossy(bytes);
    if (tail_.size() >= 401) {
        // With 450 bytes held, the cut falls at 250 and moves forward past continuation bytes, so
        // slightly fewer than 200 bytes may remain.
        size_t start = tail_.size() - 200;
        while (start < tail_.size() && is_continuation(static_cast<unsigned char>(tail_[start])))
            start++;
        tail_.erase(0, start);
    }
}

std::optional<double> last_percentage(const std::string& text) {
    const size_t percent = text.rfind('%');
    if (percent == std::string::npos)
        return std::nullopt;
    size_t start = percent;
    while (start > 0) {
        const char c = text[start - 1];
        if (!((c >= '0' && c <= '9') || c == '.' || c == ','))
            break;
        start--;
    }
    std::string number = text.substr(start, percent - start);
    for (char& c : number)
        if (c == ',')
            c = '.';
    // A plain decimal number: digits with at most one point, and at least one digit.
    size_t digits = 0, points = 0;
    for (char c : number)
        (c == '.' ? points : digits)++;
    // Checked here because strtod would read an empty run as 0 and "1.2.3" as 1.2. "62,3%" gives
    // 62.3, while "50 %" gives nothing: the space ends the run at once.
    if (digits == 0 || points > 1)
        return std::nullopt;
    return std::strtod(number.c_str(), nullptr);
}

std::string dism_progress_text(std::optional<double> percentage, std::uint64_t minutes) {
    const std::string time = " (" + std::to_string(minutes) + " min)";
    if (!percentage)
        return "starting" + time;
    // DISM counts up to 100; a longer run of digits must not round to a number beyond any integer.
    return std::to_string(std::llround(std::clamp(*percentage, 0.0, 100.0))) + " %" + time;
}

std::string dism_exit_text(std::uint32_t exit_code) {
    // Codes from 0x80000000 up have 2^32 subtracted, so 0xFFFFFFFF reads as -1.
    const std::int64_t signed_code = exit_code >= 0x80000000u ? static_cast<std::int64_t>(exit_code) - 0x100000000LL
                                                              : static_cast<std::int64_t>(exit_code);
    return "Windows skipped it (code " + std::to_string(signed_code) +
           "). Usually an update is waiting for a restart: restart and try again.";
}

std::uint64_t freed_bytes(double free_before_gib, double free_after_gib) {
    const double gained = free_after_gib - free_before_gib;
    if (!(gained > 0))  // also when the readings are not numbers
        return 0;
    const double bytes = gained * 1073741824.0;
    // Converting a double beyond the integer's range is undefined, so the limit is tested first. A
    // gain of 1.5 GiB passes through as 1610612736.
    if (bytes >= 18446744073709551615.0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(bytes);
}
