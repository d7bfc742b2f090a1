/*
 * Changes the game's folder from the clipboard, from the typed text or by a search, and reports
 * the outcome in the status line. Pasting only fills the input text; the other two actions set the
 * folder and then rescan.
 */
#include "ui/game_folder_actions.h"

#include "game/folder_input.h"
#include "game/locator.h"
#include "platform/clipboard.h"
#include "ui/app_state.h"

void paste_game_folder(AppState& app) {
    if (std::optional<std::u16string> units = clipboard_units())
        app.game.folder_input = clipboard_folder_text(*units);
}

void use_game_folder(AppState& app) {
    std::optional<std::string> folder = accepted_game_folder(app.game.folder_input);
    // A refused text returns here, before the folder in use is touched.
    if (!folder) {
        set_status(app, "No THE FINALS exe files found there", false);
        return;
    }
    set_game_folder(app.game, *folder);
    rescan(app);
    set_status(app, "Game folder saved", true);
}

void search_game_again(AppState& app) {
    set_game_folder(app.game, locate_game());
    rescan(app);
    if (app.game.folder)
        set_status(app, "THE FINALS found", true);
    else
        set_status(app, "Still not found: paste the folder", false);
}
