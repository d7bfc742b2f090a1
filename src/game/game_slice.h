#pragma once
// The game's slice of the application state: where THE FINALS is, its executables and what the
// user typed.
#include <optional>
#include <string>
#include <vector>

struct GameSlice {
    std::optional<std::string> folder;  // nothing when the game was not found
    std::vector<std::string> exes;      // the game's executables in `folder`, found when it was set
    std::string folder_input;           // the folder field of THE FINALS tab
};

// The start-up step: searches for the game.
GameSlice load_game_slice();

// Takes a new folder (or none): the field shows it and its executables are looked for now, so
// that no frame has to.
void set_game_folder(GameSlice& game, std::optional<std::string> folder);

// Looks for the executables of the held folder again (the files may have changed since).
void find_game_exes_again(GameSlice& game);
