#pragma once
// THE FINALS' executables: their names and where they sit below the game's folder. The game's
// search and the per-game tweaks both look for them.
#include <string>
#include <vector>

// The names of the game's executables: the per-game tweaks act on these.
inline constexpr const char* GAME_EXE_NAMES[] = {"Discovery.exe", "Discovery-d.exe", "Discovery-e.exe"};
// Where the game keeps its executables below its folder.
inline constexpr const char* GAME_BINARIES_FOLDER = "Discovery\\Binaries\\Win64";

// The game's executables that exist as files under `folder`, in this order: Discovery.exe, then
// Discovery-{,d,e}.exe in Discovery\Binaries\Win64.
std::vector<std::string> find_game_exes(const std::string& folder);
