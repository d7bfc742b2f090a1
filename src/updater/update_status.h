#pragma once
// What the updater publishes and what the top bar shows for it.
#include <string>

#include "core/guarded.h"

// Off: a build without a release key, whose updater never runs.
enum class UpdateState { Checking, UpToDate, Downloading, Ready, Failed, Off };

struct UpdateStatus {
    UpdateState state = UpdateState::Checking;
    std::string text;  // Downloading, Ready: the offered version; Failed: the message
};

// Shared between the updater thread and the frame.
using SharedUpdateStatus = Guarded<UpdateStatus>;

// While checking, downloading or waiting to restart the window redraws every second.
bool needs_timed_redraw(const UpdateStatus& status);
