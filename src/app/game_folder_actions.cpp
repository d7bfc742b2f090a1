/*
 * Fills the game-folder field from the clipboard, checks the folder it names and asks the engine
 * job to detect again.
 */
#include "app/game_folder_actions.h"

#include "game/folder_input.h"
#include "platform/clipboard.h"
#include "app/engine_actions.h"
#include "app/status.h"

void paste_game_folder(AppState& app) {
    if (std::optional<std::u16string> units = clipboard_units())
        app.game.folder_input = clipboard_folder_text(*units);
}

void use_game_folder(AppState& app) {
    std::optional<std::string> folder = accepted_game_folder(app.game.folder_input);
    if (!folder) {
        set_status(app, "No THE FINALS exe files found there", false);
        return;
    }
    // Set before the request, which passes app.game.folder on with the command; a rejected folder
    // never gets this far.
    set_game_folder(app.game, *folder);
    request_engine_command(app, EngineCommand{CommandKind::UseFolder});
}

void search_game_again(AppState& app) {
    request_engine_command(app, EngineCommand{CommandKind::SearchAgain});
}
