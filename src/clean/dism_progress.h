#pragma once
// Following DISM while it runs: its output goes through a small tail buffer, and the last
// percentage in it becomes the progress line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decodes output that arrives in pieces as UTF-8 text (invalid bytes become U+FFFD) and keeps only
// the end of it: once 401 bytes or more are held, the last 200 bytes remain, starting at a
// character. A character cut between two pieces is decoded whole.
class OutputTail {
public:
    void append(std::string_view chunk);
    const std::string& text() const { return tail_; }

private:
    std::string pending_;  // the start of a character whose other bytes have not arrived yet
    std::string tail_;
};

// The number before the last "%" of the text: a run of digits, "." and "," (a decimal comma reads
// as a point). Nothing without a "%" or when that run is not a number.
std::optional<double> last_percentage(const std::string& text);

// "{percentage rounded} % ({minutes} min)", or "starting ({minutes} min)" without a percentage; a
// percentage beyond 100 shows as 100.
std::string dism_progress_text(std::optional<double> percentage, std::uint64_t minutes);

// The report's error for a non-zero DISM exit code, which is written as a signed 32-bit number.
std::string dism_exit_text(std::uint32_t exit_code);

// Bytes freed from the free space before and after, in GiB: never below 0, saturated at the top.
std::uint64_t freed_bytes(double free_before_gib, double free_after_gib);
