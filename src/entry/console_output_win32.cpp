/*
 * Settles on one handle at construction and passes each line to write_console_line, which drops it
 * when that handle is unusable.
 */
#include "entry/console_output.h"

#include <windows.h>

#include "entry/console_line.h"
#include "platform/win32_handle.h"

namespace {

class Win32ConsoleOutput : public ConsoleOutput {
public:
    Win32ConsoleOutput() {
        target_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
        // The parent's console is tried only when the given output is unusable, so redirected
        // output keeps going to its pipe or file.
        if (!usable_console_handle(target_) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
            owned_.reset(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
            target_ = owned_.get();
        }
    }

    void line(const std::string& text) override { write_console_line(target_, text); }

private:
    HANDLE target_ = nullptr;
    // Holds only the handle opened here; one from GetStdHandle is merely borrowed.
    UniqueHandle owned_;
};

}  // namespace

std::unique_ptr<ConsoleOutput> open_console_output() {
    return std::make_unique<Win32ConsoleOutput>();
}
