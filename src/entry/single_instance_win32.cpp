#include "entry/single_instance.h"

#include <windows.h>

#include <thread>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

// Releases the ownership before closing, so that a waiting instance gets the mutex at once (and not
// as abandoned, when this thread ends). Fails harmlessly when this thread does not own it.
class MutexLock : public InstanceLock {
public:
    explicit MutexLock(UniqueHandle mutex) : mutex_(std::move(mutex)) {}
    ~MutexLock() override {
        if (mutex_)
            ::ReleaseMutex(mutex_.get());
    }

private:
    UniqueHandle mutex_;
};

InstanceResult first_instance(UniqueHandle mutex) {
    InstanceResult result;
    result.first = true;
    result.lock = std::make_unique<MutexLock>(std::move(mutex));
    return result;
}

}  // namespace

InstanceResult take_instance_mutex(const std::string& name, int retries) {
    const std::wstring wide_name = to_wide(name);
    for (;;) {
        UniqueHandle mutex(::CreateMutexW(nullptr, TRUE, wide_name.c_str()));
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS)  // also when it could not be created: run unprotected
            return first_instance(std::move(mutex));
        if (retries <= 0)
            return InstanceResult{};
        mutex.reset();
        std::this_thread::sleep_for(MUTEX_RETRY_PAUSE);
        retries--;
    }
}

InstanceResult wait_for_instance_mutex(const std::string& name, std::chrono::milliseconds timeout) {
    UniqueHandle mutex(::CreateMutexW(nullptr, TRUE, to_wide(name).c_str()));
    if (!mutex || ::GetLastError() != ERROR_ALREADY_EXISTS)
        return first_instance(std::move(mutex));
    // An owner that ended without releasing it (WAIT_ABANDONED) hands it over just as well.
    const DWORD waited = ::WaitForSingleObject(mutex.get(), static_cast<DWORD>(timeout.count()));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return first_instance(std::move(mutex));
    return InstanceResult{};
}

bool activate_window_titled(const std::string& title) {
    HWND window = ::FindWindowW(nullptr, to_wide(title).c_str());
    if (!window)
        return false;
    ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(window);
    return true;
}
