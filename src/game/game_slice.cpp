/*
 * Keeps the folder, the input field's text and the executable list in step: a folder change sets
 * all three, a renewed look only the list.
 */
#include "game/game_slice.h"

#include "game/locator.h"

GameSlice load_game_slice() {
    GameSlice game;
    set_game_folder(game, locate_game());
    return game;
}

void set_game_folder(GameSlice& game, std::optional<std::string> folder) {
    game.folder = std::move(folder);
    game.folder_input = game.folder.value_or("");
    find_game_exes_again(game);
}

void find_game_exes_again(GameSlice& game) {
    game.exes = game.folder ? find_game_exes(*game.folder) : std::vector<std::string>{};
}
