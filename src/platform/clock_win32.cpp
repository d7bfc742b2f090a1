/*
 * Reads the performance counter for elapsed time and the system file time for the date, and leaves
 * pauses to Sleep.
 */
#include "platform/clock.h"

#include <windows.h>

double monotonic_seconds() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);  // never fails on Windows XP and later
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::int64_t unix_time_seconds() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const std::int64_t ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) |
                                                         now.dwLowDateTime);
    // 100-nanosecond ticks since 1601-01-01; the Unix epoch is 11644473600 seconds later.
    const std::int64_t since_1970 = ticks - 116444736000000000LL;
    // Integer division drops the fraction, so a time before 1970 is rounded down by hand: one tick
    // before the epoch gives -1, not 0.
    return since_1970 >= 0 ? since_1970 / 10000000 : -((-since_1970 + 9999999) / 10000000);
}

// Rounds to the nearest millisecond: 0.0126 seconds sleeps 13.
void pause_seconds(double seconds) {
    ::Sleep(seconds <= 0.0 ? 0 : static_cast<DWORD>(seconds * 1000.0 + 0.5));
}
