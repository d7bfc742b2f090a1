#include "game/game_slice.h"

#include "game/locator.h"

GameSlice load_game_slice() {
    GameSlice game;
    game.folder = locate_game();
    game.folder_input = game.folder.value_or("");
    return game;
}
