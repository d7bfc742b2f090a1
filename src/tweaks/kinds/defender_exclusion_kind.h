#pragma once
// What the Defender exclusion kind reads and how it quotes a folder for PowerShell.
#include <string>
#include <vector>

// The folders the tweak excludes: the game folder, then Easy Anti-Cheat's folders that exist.
std::vector<std::string> defender_folders(const std::string& game_folder);
// The exclusions Defender has now: the registry's list, or PowerShell's when that is empty.
std::vector<std::string> current_exclusions();

// Two Defender exclusion paths name the same folder: equal after dropping trailing backslashes,
// ASCII letters in any case.
bool same_exclusion(std::string a, std::string b);

// The PowerShell single-quoted form of a text: every quote character PowerShell accepts (' and the
// typographic U+2018 to U+201B) doubled, so that no folder name can end the string.
std::string powershell_quoted(const std::string& text);
