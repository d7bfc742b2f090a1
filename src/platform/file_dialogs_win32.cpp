#include "platform/file_dialogs.h"

#include <algorithm>

#include "platform/settings_dialog.h"
#include "platform/system_library.h"
#include "platform/wide_text.h"

namespace {

// The filter's pairs end with an extra NUL, which a literal holds.
constexpr wchar_t SETTINGS_FILTER[] = L"Settings files (*.json)\0*.json\0All files (*.*)\0*.*\0";
constexpr DWORD PATH_UNITS = 32768;  // the longest path Windows takes

SettingsDialog settings_dialog(const std::wstring& suggested, bool save) {
    SettingsDialog dialog;
    dialog.function = save ? "GetSaveFileNameW" : "GetOpenFileNameW";
    dialog.path.assign(PATH_UNITS, L'\0');
    suggested.copy(dialog.path.data(), std::min<size_t>(suggested.size(), PATH_UNITS - 1));
    OPENFILENAMEW& options = dialog.options;
    options.lStructSize = sizeof options;
    options.hwndOwner = ::GetActiveWindow();
    options.lpstrFilter = SETTINGS_FILTER;
    options.lpstrFile = dialog.path.data();
    options.nMaxFile = PATH_UNITS;
    options.lpstrDefExt = L"json";
    options.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    return dialog;
}

// comdlg32.dll is loaded the first time a dialog opens, not imported: under Wine it brings several
// more DLLs with it, megabytes that a window which never opens a settings file would carry.
using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

std::optional<std::string> ask(SettingsDialog dialog) {
    const auto show = system_function<FileDialogFunction>(load_system_library(L"comdlg32.dll"), dialog.function);
    if (!show)
        return std::nullopt;  // no dialog to show: nothing chosen
    if (!show(&dialog.options))
        return std::nullopt;  // cancelled, or the dialog failed (CommDlgExtendedError): nothing chosen either way
    return from_wide(dialog.path.data());
}

}  // namespace

SettingsDialog open_settings_dialog() {
    return settings_dialog(L"", false);
}

SettingsDialog save_settings_dialog(const std::string& suggested_name) {
    return settings_dialog(to_wide(suggested_name), true);
}

std::optional<std::string> ask_open_settings_path() {
    return ask(open_settings_dialog());
}

std::optional<std::string> ask_save_settings_path(const std::string& suggested_name) {
    return ask(save_settings_dialog(suggested_name));
}
