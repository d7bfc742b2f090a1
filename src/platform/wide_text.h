#pragma once
// UTF-8 <-> UTF-16 at the Windows boundary. Used only by *_win32.cpp files.
#include <string>
#include <string_view>

std::wstring to_wide(std::string_view utf8);
// Invalid UTF-16 (unpaired surrogates) becomes U+FFFD.
std::string from_wide(std::wstring_view utf16);
