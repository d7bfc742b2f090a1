#include "platform/threads.h"

#include <system_error>
#include <thread>

bool start_detached(std::function<void()> work) {
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;  // the system has no thread to give
    }
}
