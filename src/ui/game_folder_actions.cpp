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
    if (!folder) {
        set_status(app, "No THE FINALS exe files found there", false);
        return;
    }
    app.game.folder = *folder;
    app.game.folder_input = *folder;
    rescan(app);
    set_status(app, "Game folder saved", true);
}

void search_game_again(AppState& app) {
    app.game.folder = locate_game();
    app.game.folder_input = app.game.folder.value_or("");
    rescan(app);
    if (app.game.folder)
        set_status(app, "THE FINALS found", true);
    else
        set_status(app, "Still not found: paste the folder", false);
}
