#include "platform/windows_error.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

std::string windows_error_text(std::uint32_t code) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const UniqueLocalMemory owned(buffer);  // FormatMessage allocated it for us
    std::string text = n && buffer ? from_wide(std::wstring_view(buffer, n)) : "error";
    // Windows ends its messages with a full stop and a line break; the code follows in brackets.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text + " (os error " + std::to_string(code) + ")";
}
