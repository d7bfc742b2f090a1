/*
 * Wraps EnumDisplaySettingsW so that the current mode and a numbered one share a single path.
 */
#include "sysfacts/display_modes.h"

#include <windows.h>

namespace {

std::optional<DisplayMode> enum_settings(DWORD which) {
    DEVMODEW mode{};
    // The caller must set the structure's size before the call.
    mode.dmSize = sizeof(mode);
    if (!::EnumDisplaySettingsW(nullptr, which, &mode))
        return std::nullopt;
    return DisplayMode{mode.dmPelsWidth, mode.dmPelsHeight, mode.dmDisplayFrequency};
}

}  // namespace

std::optional<DisplayMode> current_display_mode() {
    return enum_settings(ENUM_CURRENT_SETTINGS);
}

std::optional<DisplayMode> display_mode_at(std::uint32_t index) {
    return enum_settings(index);
}
