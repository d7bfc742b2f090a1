#pragma once
// What the window remembers between starts for the signed-in user (HKCU\Software\ZintraBoost):
// its normal place, whether it was maximised, and the text size.
#include <optional>
#include <vector>

#include "core/result.h"
#include "window/window_place.h"

struct WindowPrefs {
    std::optional<PixelRect> place;  // outer rectangle when neither maximised nor minimised
    bool maximized = false;
    int text_percent = 100;
};

// What is remembered; anything missing or unreadable takes its first value.
WindowPrefs load_window_prefs();
Status save_window_prefs(const WindowPrefs& prefs);

// The remembered place fitted into the work area it lies on; nothing when it lies on no monitor
// any more (a monitor was unplugged), so that the window opens in its first place instead.
std::optional<PixelRect> usable_place(const WindowPrefs& prefs, const std::vector<PixelRect>& works);
