#include "i18n/ui_languages.h"

#include <windows.h>

#include <cwchar>

#include "platform/wide_text.h"

std::vector<std::string> preferred_ui_languages() {
    ULONG count = 0, size = 0;
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring buffer(size, L'\0');
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size))
        return {};
    // A list of strings, each ending in a null, the list in one more.
    std::vector<std::string> tags;
    for (const wchar_t* tag = buffer.c_str(); *tag; tag += std::wcslen(tag) + 1)
        tags.push_back(from_wide(tag));
    return tags;
}
