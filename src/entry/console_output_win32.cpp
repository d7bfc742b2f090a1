/*
 * Chooses the output target once, at construction, and then sends each line down one of two paths.
 * The process's own standard output wins; only when it is missing is the parent's console attached
 * and opened. Whether the target is a console decides between UTF-16 and the text's own bytes.
 */
#include "entry/console_output.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

class Win32ConsoleOutput : public ConsoleOutput {
public:
    Win32ConsoleOutput() {
        target_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (!usable(target_) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
            // GENERIC_READ is needed as well: GetConsoleMode below fails on a handle without it.
            owned_.reset(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
            target_ = owned_.get();
        }
        DWORD mode = 0;
        console_ = usable(target_) && ::GetConsoleMode(target_, &mode);
    }

    void line(const std::string& text) override {
        if (!usable(target_))
            return;
        DWORD written = 0;
        if (console_) {
            // A console shows UTF-16 as it is, whatever its code page.
            const std::wstring wide = to_wide(text + "\r\n");
            ::WriteConsoleW(target_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
            return;
        }
        const std::string bytes = text + "\r\n";
        ::WriteFile(target_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }

private:
    HANDLE target_ = nullptr;
    // Holds only a handle opened here; a standard handle stays in target_ alone and is not closed.
    UniqueHandle owned_;
    bool console_ = false;
};

}  // namespace

std::unique_ptr<ConsoleOutput> open_console_output() {
    return std::make_unique<Win32ConsoleOutput>();
}
