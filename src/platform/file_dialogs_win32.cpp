#include "platform/file_dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/system_library.h"
#include "platform/wide_text.h"

namespace {

// comdlg32.dll is loaded the first time a dialog opens, not imported: under Wine it brings several
// more DLLs with it, megabytes that a window which never opens a settings file would carry.
using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

FileDialogFunction dialog_function(bool save) {
    const HMODULE comdlg = load_system_library(L"comdlg32.dll");
    return system_function<FileDialogFunction>(comdlg, save ? "GetSaveFileNameW" : "GetOpenFileNameW");
}

// The filter's pairs end with an extra NUL, which a literal holds.
constexpr wchar_t SETTINGS_FILTER[] = L"Settings files (*.json)\0*.json\0All files (*.*)\0*.*\0";
constexpr DWORD PATH_UNITS = 32768;  // the longest path Windows takes

std::optional<std::string> ask(const std::wstring& suggested, bool save) {
    const FileDialogFunction show = dialog_function(save);
    if (!show)
        return std::nullopt;  // no dialog to show: nothing chosen
    std::vector<wchar_t> path(PATH_UNITS, L'\0');
    suggested.copy(path.data(), std::min<size_t>(suggested.size(), PATH_UNITS - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = ::GetActiveWindow();
    dialog.lpstrFilter = SETTINGS_FILTER;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = PATH_UNITS;
    dialog.lpstrDefExt = L"json";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = show(&dialog);
    if (!chosen)
        return std::nullopt;  // cancelled, or the dialog failed (CommDlgExtendedError): nothing chosen either way
    return from_wide(path.data());
}

}  // namespace

std::optional<std::string> ask_open_settings_path() {
    return ask(L"", false);
}

std::optional<std::string> ask_save_settings_path(const std::string& suggested_name) {
    return ask(to_wide(suggested_name), true);
}
