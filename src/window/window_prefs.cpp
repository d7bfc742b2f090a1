/*
 * Keeps the window's place, maximised state and text size as DWORD values under one per-user key.
 * The place is stored as left, top, width and height, and loading rebuilds the right and bottom
 * edges from them. Loading does not look at the monitors, so a loaded place has to go through
 * usable_place with the present work areas before a window opens there.
 */
#include "window/window_prefs.h"

#include <cstdint>
#include <string>

#include "reg/registry.h"
#include "window/text_size.h"

namespace {

const char* const KEY = "Software\\ZintraBoost";
const char* const LEFT = "WindowLeft";
const char* const TOP = "WindowTop";
const char* const WIDTH = "WindowWidth";
const char* const HEIGHT = "WindowHeight";
const char* const MAXIMIZED = "WindowMaximized";
const char* const TEXT_SIZE = "TextSize";

// A DWORD holds a place left of or above the main monitor as a negative number.
std::optional<int> read_int(const char* name) {
    const RegValue value = read_value(RegRoot::HKCU, KEY, name);
    // A value of another kind counts as absent, so the caller falls back to its default.
    if (value.kind != RegValue::Kind::Dword)
        return std::nullopt;
    // The signed 32-bit step brings the sign back: a left edge of -200 is stored as 4294967096 and
    // read as -200 again.
    return static_cast<int>(static_cast<std::int32_t>(value.dword));
}

Status write_int(const char* name, int number) {
    return write_value(RegRoot::HKCU, KEY, name, RegValue::Dword(static_cast<std::uint32_t>(number)));
}

}  // namespace

WindowPrefs load_window_prefs() {
    WindowPrefs prefs;
    const std::optional<int> left = read_int(LEFT), top = read_int(TOP);
    const std::optional<int> width = read_int(WIDTH), height = read_int(HEIGHT);
    // The four numbers count together or not at all, since a rectangle with one edge missing has
    // no meaning. An empty or negative size is dropped too, and the place then stays unset.
    if (left && top && width && height && *width > 0 && *height > 0)
        prefs.place = PixelRect{*left, *top, *left + *width, *top + *height};
    prefs.maximized = read_int(MAXIMIZED).value_or(0) != 0;
    if (const std::optional<int> text = read_int(TEXT_SIZE))
        prefs.text_percent = text_step(*text);
    return prefs;
}

Status save_window_prefs(const WindowPrefs& prefs) {
    // Without a place the four stored numbers stay as they were. The first write that fails ends
    // the save, and what was written before it remains.
    if (prefs.place) {
        const PixelRect& place = *prefs.place;
        for (const auto& [name, number] : {std::pair{LEFT, place.left}, std::pair{TOP, place.top},
                                           std::pair{WIDTH, place.width()}, std::pair{HEIGHT, place.height()}}) {
            Status written = write_int(name, number);
            if (!written.ok())
                return written;
        }
    }
    Status written = write_int(MAXIMIZED, prefs.maximized ? 1 : 0);
    if (!written.ok())
        return written;
    return write_int(TEXT_SIZE, prefs.text_percent);
}

std::optional<PixelRect> usable_place(const WindowPrefs& prefs, const std::vector<PixelRect>& works) {
    if (!prefs.place)
        return std::nullopt;
    const PixelRect* work = work_area_holding(*prefs.place, works);
    if (!work)
        return std::nullopt;
    return fit_into(*prefs.place, *work);
}
