// Steam's files that say where games are: libraryfolders.vdf (the libraries) and the game's
// appmanifest_2073850.acf (its folder name), read as the locator finds them on disk.
#include <set>
#include <string>

#include "fuzz/feeds.h"
#include "fuzz/fuzz_input.h"
#include "game/locator.h"
#include "platform/files.h"
#include "sim/sim_pc.h"

namespace {

// The folder a path names, written one way: "\\" between the names, none repeated or at the ends.
std::string folder_key(const std::string& path) {
    std::string key;
    for (char c : path) {
        const bool separator = c == '\\' || c == '/';
        if (separator && (key.empty() || key.back() == '\\'))
            continue;
        key += separator ? '\\' : c;
    }
    if (!key.empty() && key.back() == '\\')
        key.pop_back();
    return key;
}

}  // namespace

void feed_game_library(const std::uint8_t* data, std::size_t size) {
    // Steam in C:\\Steam with the input's library list and the game's manifest (the second part);
    // the game itself under its usual name in Steam's own library, so that the search ends there.
    const std::vector<std::string> parts = split_parts(data, size);
    sim::reset_disks();
    sim::reset_registry();
    fuzz_check(write_value(RegRoot::HKCU, "Software\\Valve\\Steam", "SteamPath", RegValue::Str("C:/Steam")).ok(),
               "the simulated registry refused Steam's path");
    sim::add_file("C:\\Steam\\steamapps\\libraryfolders.vdf", parts[0]);
    if (parts.size() > 1)
        sim::add_file("C:\\Steam\\steamapps\\appmanifest_2073850.acf", parts[1]);
    sim::add_file("C:\\Steam\\steamapps\\common\\THE FINALS\\Discovery.exe");

    const std::vector<std::string> libraries = steam_libraries(steam_roots());
    fuzz_check(!libraries.empty() && libraries[0] == "C:\\Steam", "Steam's own folder is not the first library");
    std::set<std::string> folders;
    for (const std::string& library : libraries)
        fuzz_check(folders.insert(folder_key(library)).second, "a library is listed twice");
    if (std::optional<std::string> game = locate_game())
        fuzz_check(!find_game_exes(*game).empty(), "the game was located in a folder without it");
}
