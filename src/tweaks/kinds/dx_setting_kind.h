#pragma once
// What the DirectX setting kind reads, for the tooltips and the tests: the pairs of the user's
// DirectXUserGlobalSettings text.
#include <string>
#include <utility>
#include <vector>

// The pairs in their order; a piece without '=' has an empty value. Nothing when the value is
// absent or not a text.
std::vector<std::pair<std::string, std::string>> dx_settings();
// The pairs of such a text, read the same way.
std::vector<std::pair<std::string, std::string>> dx_pairs(const std::string& text);
