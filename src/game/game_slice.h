#pragma once
// The game's slice of the application state: where THE FINALS is and what the user typed.
#include <optional>
#include <string>

struct GameSlice {
    std::optional<std::string> folder;  // nothing when the game was not found
    std::string folder_input;           // the folder field of THE FINALS tab
};

// The start-up step: searches for the game.
GameSlice load_game_slice();
