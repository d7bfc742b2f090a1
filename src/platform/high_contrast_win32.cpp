/*
 * Asks Windows whether high contrast is on and, if so, collects the current system colours as RGB
 * values.
 */
#include "platform/high_contrast.h"

#include <windows.h>

namespace {

Rgb system_colour(int index) {
    const COLORREF c = ::GetSysColor(index);
    return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
}

}  // namespace

std::optional<SystemColours> high_contrast_colours() {
    HIGHCONTRASTW contrast{};
    // Windows checks the size field, so it must be set before the call.
    contrast.cbSize = sizeof contrast;
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0))
        return std::nullopt;
    // The call also succeeds while the mode is off; only this flag tells.
    if (!(contrast.dwFlags & HCF_HIGHCONTRASTON))
        return std::nullopt;
    // Filled by position: the order must match the fields of SystemColours.
    return SystemColours{system_colour(COLOR_WINDOW),     system_colour(COLOR_WINDOWTEXT),
                         system_colour(COLOR_BTNFACE),    system_colour(COLOR_BTNTEXT),
                         system_colour(COLOR_HIGHLIGHT),  system_colour(COLOR_HIGHLIGHTTEXT),
                         system_colour(COLOR_GRAYTEXT),   system_colour(COLOR_HOTLIGHT)};
}
