#include "core/job.h"

#include <system_error>
#include <thread>

bool holds_restart(JobKind kind) {
    switch (kind) {
    case JobKind::Probe:
    case JobKind::Measure:
        return false;
    case JobKind::CleanRun:
    case JobKind::RestorePoint:
    case JobKind::EngineCommand:  // unless a command says otherwise (Job::start)
        return true;
    }
    return true;  // an unknown kind errs on the side of waiting
}

bool start_detached(std::function<void()> work) {
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
