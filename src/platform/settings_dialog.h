#pragma once
// The Open and Save As dialogs of a settings file as they are asked of comdlg32: which function
// shows them and with what options (platform/file_dialogs.h shows them). Included only by
// *_win32.cpp files and the Windows tests.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

// Moved, never copied: the options point into the path's buffer.
struct SettingsDialog {
    SettingsDialog() = default;
    SettingsDialog(SettingsDialog&&) = default;
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    const char* function = nullptr;  // comdlg32's GetOpenFileNameW or GetSaveFileNameW
    std::vector<wchar_t> path;       // the suggested name; the chosen path once the dialog ends
    OPENFILENAMEW options{};         // its lpstrFile is path's buffer
};

// Open: only a file that exists. Save As: the suggested name filled in, and a question before an
// existing file is replaced. Both list *.json first and add ".json" to a name without extension.
SettingsDialog open_settings_dialog();
SettingsDialog save_settings_dialog(const std::string& suggested_name);
