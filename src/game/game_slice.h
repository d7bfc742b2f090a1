#pragma once
// The game's slice of the application state: where THE FINALS is and what the user typed.
#include <optional>
#include <string>

#include "game/readiness.h"

struct GameSlice {
    std::optional<std::string> folder;  // nothing when the game was not found
    std::string folder_input;           // the folder field of THE FINALS tab
    Readiness readiness;                // the anti-cheat checks, read again on each tab click
};

// The start-up step: searches for the game.
GameSlice load_game_slice();
