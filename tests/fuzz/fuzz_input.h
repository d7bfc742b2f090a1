#pragma once
// Splitting one fuzz input into the pieces a feed needs, and the checks a feed makes on what the
// reader gave back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts of an input separated by the line "@@" ("\n@@\n"), so that a seed with several files
// or answers stays readable. Always at least one part.
std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size);
inline constexpr std::string_view PART_SEPARATOR = "\n@@\n";

// Ends the run with the message when the condition does not hold: libFuzzer keeps the input.
void fuzz_check(bool condition, const char* what);

// Whether the bytes are valid UTF-8 (what every lenient decoder must give).
bool is_valid_utf8(std::string_view text);
