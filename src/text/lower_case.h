#pragma once
// The Unicode lower-case form of a text, for comparisons and searches that ignore letter case.
#include <string>
#include <string_view>

// Every character replaced by its Unicode lower-case mapping (without the context rules, so a
// final capital sigma becomes σ). Invalid UTF-8 becomes U+FFFD first.
std::string unicode_lower(std::string_view text);
