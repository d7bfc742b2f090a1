#pragma once
// Seam: Windows' own Open and Save As dialogs, for a settings file (*.json). They are modal over
// the program's window: the window keeps drawing behind them. Nothing when the user cancels.
#include <optional>
#include <string>

std::optional<std::string> ask_open_settings_path();
std::optional<std::string> ask_save_settings_path(const std::string& suggested_name);
