#pragma once
// The clipboard's Unicode text: read for a pasted game folder, written by "Copy as text".
#include <optional>
#include <string>

// The CF_UNICODETEXT units as stored, at most CLIPBOARD_UNITS_READ of them (a terminating NUL
// included when it lies within them); nothing when the clipboard cannot be opened or holds no text.
inline constexpr std::size_t CLIPBOARD_UNITS_READ = 32769;
std::optional<std::u16string> clipboard_units();

// Puts the text (UTF-8) on the clipboard as CF_UNICODETEXT, owned by the program's window; false
// when Windows refused.
bool set_clipboard_text(const std::string& text);
