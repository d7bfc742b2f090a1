/*
 * Asks whether the mode is on and reads the colours only then. Both questions go through the
 * functions handed in.
 */
#include "platform/high_contrast.h"

#include "platform/high_contrast_answer.h"

std::optional<SystemColours> high_contrast_colours_from(const SystemParameters& parameters, const SystemColour& colour) {
    HIGHCONTRASTW contrast{};
    // Windows checks this size, so it must be set before the call.
    contrast.cbSize = sizeof contrast;
    if (!parameters(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0))
        return std::nullopt;
    if (!(contrast.dwFlags & HCF_HIGHCONTRASTON))
        return std::nullopt;
    // COLORREF keeps red in the lowest byte: 0x00FF8000 becomes Rgb{0, 128, 255}.
    const auto rgb = [&colour](int index) {
        const COLORREF c = colour(index);
        return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    // Filled by position: the order must match SystemColours' fields.
    return SystemColours{rgb(COLOR_WINDOW),    rgb(COLOR_WINDOWTEXT),    rgb(COLOR_BTNFACE),  rgb(COLOR_BTNTEXT),
                         rgb(COLOR_HIGHLIGHT), rgb(COLOR_HIGHLIGHTTEXT), rgb(COLOR_GRAYTEXT), rgb(COLOR_HOTLIGHT)};
}

std::optional<SystemColours> high_contrast_colours() {
    return high_contrast_colours_from(windows_system_parameters, windows_system_colour);
}
