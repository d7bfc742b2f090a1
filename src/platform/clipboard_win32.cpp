#include "platform/clipboard.h"

#include <windows.h>

#include <algorithm>

namespace {

// Closes the clipboard when the read is over, whatever happens in between.
class OpenClipboardScope {
public:
    OpenClipboardScope() : open_(::OpenClipboard(nullptr) != FALSE) {}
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
