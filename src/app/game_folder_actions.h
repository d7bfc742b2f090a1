#pragma once
// The three buttons of the game-folder row. Every change of the folder is followed by a new
// detection of the tweaks, since the per-game tweaks depend on the game's files: it runs as a
// command of the engine job, and its status line comes when the job is collected.
#include "app/app_state.h"

// Replaces the field's text with the clipboard's; nothing happens when it holds no text.
void paste_game_folder(AppState& app);

// Accepts the folder the field names (or the nearest one above it that holds the game).
void use_game_folder(AppState& app);

// Runs the automatic search again; a folder pasted earlier is dropped when nothing is found.
void search_game_again(AppState& app);
