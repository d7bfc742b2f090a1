#pragma once
// The monotonic clock used for status expiry and timed redraws.

// Seconds since an arbitrary fixed point; never goes backwards.
double monotonic_seconds();
