#pragma once
// The rules behind the game-folder row: what "Paste" puts into the field and which folder
// "Use this" accepts.
#include <optional>
#include <string>

// The clipboard's text as the field takes it: up to the first NUL and never more than 32768
// UTF-16 units, invalid UTF-16 replaced, white space trimmed.
inline constexpr std::size_t CLIPBOARD_UNITS_KEPT = 32768;
std::string clipboard_folder_text(const std::u16string& units);

// The field's text trimmed and stripped of double quotes at both ends.
std::string cleaned_folder_input(const std::string& input);

// From the cleaned path upwards to its drive root: the first existing folder that holds one of
// the game's executables. A pasted exe path thus gives the folder it lies in (or one above).
std::optional<std::string> accepted_game_folder(const std::string& input);
