#include "platform/clipboard.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "text/unicode.h"

namespace {

// Closes the clipboard when the read is over, whatever happens in between.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner = nullptr) : open_(::OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_)
            ::CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

// Unlocks the global memory block again.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    ~GlobalLockScope() {
        if (data_)
            ::GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    const void* data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

}  // namespace

std::optional<std::u16string> clipboard_units() {
    OpenClipboardScope clipboard;
    if (!clipboard.open())
        return std::nullopt;
    HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
    if (!memory)
        return std::nullopt;
    GlobalLockScope lock(memory);
    if (!lock.data())
        return std::nullopt;
    // Never past the block, even when the text lacks its terminating NUL.
    const std::size_t units = std::min<std::size_t>(::GlobalSize(memory) / sizeof(char16_t), CLIPBOARD_UNITS_READ);
    const char16_t* text = static_cast<const char16_t*>(lock.data());
    std::size_t length = 0;
    while (length < units && text[length] != 0)
        length++;
    return std::u16string(text, std::min(units, length + 1));
}

bool set_clipboard_text(const std::string& text) {
    // Without an owner, EmptyClipboard leaves none and SetClipboardData fails: the program's own
    // window, active on this thread while it handles the click, owns the text.
    OpenClipboardScope clipboard(::GetActiveWindow());
    if (!clipboard.open() || !::EmptyClipboard())
        return false;
    const std::u16string units = utf8_to_utf16(text);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    if (!memory)
        return false;
    {
        void* data = ::GlobalLock(memory);
        if (!data) {
            ::GlobalFree(memory);
            return false;
        }
        std::memcpy(data, units.c_str(), (units.size() + 1) * sizeof(char16_t));
        ::GlobalUnlock(memory);
    }
    if (!::SetClipboardData(CF_UNICODETEXT, memory)) {
        ::GlobalFree(memory);  // still ours: Windows took it only on success
        return false;
    }
    return true;
}
