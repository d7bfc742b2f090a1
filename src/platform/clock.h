#pragma once
// The clocks: the monotonic one for status expiry, timed redraws and pauses, and the system clock.
#include <cstdint>

// Seconds since an arbitrary fixed point; never goes backwards.
double monotonic_seconds();

// Whole seconds since 1970-01-01 UTC by the system clock; negative when the clock is set earlier.
std::int64_t unix_time_seconds();

// Blocks the calling thread for the given number of seconds.
void pause_seconds(double seconds);
