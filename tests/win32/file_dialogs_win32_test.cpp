// The settings file's Open and Save As dialogs, as they are asked of comdlg32 (the dialogs
// themselves are modal and wait for a person).
#include <gtest/gtest.h>

#include <string>

#include "platform/settings_dialog.h"
#include "platform/wide_text.h"

namespace {

const DWORD OPEN_ONLY = OFN_FILEMUSTEXIST;
const DWORD SAVE_ONLY = OFN_OVERWRITEPROMPT;

// The filter as the dialog reads it: pairs of texts, up to the empty one.
std::wstring filter_text(const wchar_t* filter) {
    std::wstring all;
    while (*filter) {
        all += filter;
        all += L'|';
        filter += std::wcslen(filter) + 1;
    }
    return all;
}

}  // namespace

TEST(SettingsDialogs, OpenTakesOnlyAFileThatExists) {
    const SettingsDialog dialog = open_settings_dialog();
    ASSERT_NE(dialog.function, nullptr);
    EXPECT_STREQ(dialog.function, "GetOpenFileNameW");
    const OPENFILENAMEW& options = dialog.options;
    EXPECT_EQ(options.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(options.Flags & (OPEN_ONLY | SAVE_ONLY), OPEN_ONLY);
    EXPECT_TRUE(options.Flags & OFN_PATHMUSTEXIST);
    EXPECT_TRUE(options.Flags & OFN_NOCHANGEDIR);  // the program's current folder stays where it was
    ASSERT_EQ(options.lpstrFile, dialog.path.data());
    EXPECT_EQ(std::wstring(options.lpstrFile), L"");
    EXPECT_EQ(options.nMaxFile, dialog.path.size());
    EXPECT_EQ(filter_text(options.lpstrFilter), L"Settings files (*.json)|*.json|All files (*.*)|*.*|");
    EXPECT_EQ(std::wstring(options.lpstrDefExt), L"json");
}

TEST(SettingsDialogs, SaveAsSuggestsTheNameAndAsksBeforeReplacingAFile) {
    const std::string name = "Gaming PC \xE2\x80\x93 Caf\xC3\xA9.json";
    const SettingsDialog dialog = save_settings_dialog(name);
    ASSERT_NE(dialog.function, nullptr);
    EXPECT_STREQ(dialog.function, "GetSaveFileNameW");
    const OPENFILENAMEW& options = dialog.options;
    EXPECT_EQ(options.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(options.Flags & (OPEN_ONLY | SAVE_ONLY), SAVE_ONLY);
    EXPECT_TRUE(options.Flags & OFN_PATHMUSTEXIST);
    EXPECT_TRUE(options.Flags & OFN_NOCHANGEDIR);
    ASSERT_EQ(options.lpstrFile, dialog.path.data());
    EXPECT_EQ(from_wide(options.lpstrFile), name);
    EXPECT_EQ(options.nMaxFile, dialog.path.size());
    EXPECT_GE(options.nMaxFile, 32767u);  // room for the longest path Windows takes
    EXPECT_EQ(filter_text(options.lpstrFilter), L"Settings files (*.json)|*.json|All files (*.*)|*.*|");
    EXPECT_EQ(std::wstring(options.lpstrDefExt), L"json");

    // A name longer than the buffer is cut to fit, and still ends.
    const SettingsDialog long_name = save_settings_dialog(std::string(40000, 'a'));
    EXPECT_EQ(std::wstring(long_name.options.lpstrFile).size(), long_name.options.nMaxFile - 1);
}
