/*
 * Uses the existence of a named mutex, not its ownership, as the sign of a running instance: the
 * name lives until its last handle closes, so the first instance keeps its handle in the lock.
 */
#include "entry/single_instance.h"

#include <windows.h>

#include <thread>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

class MutexLock : public InstanceLock {
public:
    explicit MutexLock(UniqueHandle mutex) : mutex_(std::move(mutex)) {}

private:
    UniqueHandle mutex_;
};

}  // namespace

InstanceResult take_instance_mutex(const std::string& name, int retries) {
    const std::wstring wide_name = to_wide(name);
    for (;;) {
        UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, wide_name.c_str()));
        // Read before another Windows call can overwrite it: CreateMutexW returns a valid handle
        // for an existing name too.
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            // Also when the mutex could not be created: run without single-instance protection.
            InstanceResult result;
            result.first = true;
            result.lock = std::make_unique<MutexLock>(std::move(mutex));
            return result;
        }
        if (retries <= 0)
            return InstanceResult{};
        // Closed before the pause: this handle would itself keep the name alive and make the next
        // try fail.
        mutex.reset();
        std::this_thread::sleep_for(MUTEX_RETRY_PAUSE);
        retries--;
    }
}

bool activate_window_titled(const std::string& title) {
    HWND window = ::FindWindowW(nullptr, to_wide(title).c_str());
    if (!window)
        return false;
    ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(window);
    return true;
}
