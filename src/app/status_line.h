#pragma once
// The footer's transient message.
#include <optional>
#include <string>

inline constexpr double STATUS_SECONDS = 6.0;

struct StatusLine {
    std::string text;
    bool ok = false;
    double shown_at = 0.0;  // monotonic seconds
};

// The status line while it is younger than 6 seconds, otherwise nothing.
const StatusLine* visible_status(const std::optional<StatusLine>& status, double now);
