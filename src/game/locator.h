#pragma once
// Finding THE FINALS: Steam libraries, uninstall entries and common folders on every drive.
#include <optional>
#include <string>
#include <vector>

// The names of the game's executables: the per-game tweaks act on these.
inline constexpr const char* GAME_EXE_NAMES[] = {"Discovery.exe", "Discovery-d.exe", "Discovery-e.exe"};
// Where the game keeps its executables below its folder.
inline constexpr const char* GAME_BINARIES_FOLDER = "Discovery\\Binaries\\Win64";

// The game's executables that exist as files under `folder`, in this order: Discovery.exe, then
// Discovery-{,d,e}.exe in Discovery\Binaries\Win64.
std::vector<std::string> find_game_exes(const std::string& folder);

// The first folder that holds one of the executables, searched in Steam's libraries, the uninstall
// entries and the common folders on drives C to Z; nothing when the game is not found.
std::optional<std::string> locate_game();

// The steps of the search, for the tests.
std::vector<std::string> steam_roots();
std::vector<std::string> steam_libraries(const std::vector<std::string>& roots);

// Component by component, "\" and "/" alike, letter case counting.
bool same_path(const std::string& a, const std::string& b);
