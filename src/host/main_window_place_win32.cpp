/*
 * Connects the window's place to Win32: it gathers work areas, DPI and frame sizes, lets the
 * shared geometry functions choose a rectangle, and applies it with SetWindowPos. Rectangles here
 * are outer window bounds in screen pixels. Opening, DPI changes and refitting all end in
 * move_window, while note_window_place goes the other way and records the current place.
 */
#include "host/main_window_place.h"

#include <vector>

namespace {

PixelRect pixel_rect(const RECT& r) {
    return PixelRect{r.left, r.top, r.right, r.bottom};
}

MonitorArea monitor_area(HMONITOR monitor, UINT dpi) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // Without monitor data the primary screen's full size stands in, so callers always get an
    // area.
    if (!::GetMonitorInfoW(monitor, &info))
        return MonitorArea{PixelRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}, dpi};
    return MonitorArea{pixel_rect(info.rcWork), dpi};
}

MonitorArea window_monitor(HWND hwnd) {
    const UINT dpi = ::GetDpiForWindow(hwnd);
    // GetDpiForWindow returns 0 for an invalid window; the default of 96 replaces it.
    return monitor_area(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), dpi ? dpi : USER_DEFAULT_SCREEN_DPI);
}

// What the title bar and borders add to the inner size at the window's DPI.
FrameMargins frame_margins(HWND hwnd, DWORD style) {
    // An empty inner rectangle grows by exactly the frame: -8, -31, 8, 8 would give margins of 16
    // and 39.
    RECT rect{0, 0, 0, 0};
    const UINT dpi = ::GetDpiForWindow(hwnd);
    ::AdjustWindowRectExForDpi(&rect, style, FALSE, 0, dpi ? dpi : USER_DEFAULT_SCREEN_DPI);
    return FrameMargins{rect.right - rect.left, rect.bottom - rect.top};
}

BOOL CALLBACK add_work_area(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<PixelRect>*>(param)->push_back(pixel_rect(info.rcWork));
    // TRUE continues the enumeration, so a monitor that gives no data is merely skipped.
    return TRUE;
}

std::vector<PixelRect> work_areas() {
    std::vector<PixelRect> works;
    ::EnumDisplayMonitors(nullptr, nullptr, add_work_area, reinterpret_cast<LPARAM>(&works));
    return works;
}

void move_window(HWND hwnd, const PixelRect& place) {
    ::SetWindowPos(hwnd, nullptr, place.left, place.top, place.width(), place.height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

SIZE window_minimum_size(HWND hwnd, DWORD style) {
    const PixelSize size = minimum_size(window_monitor(hwnd), frame_margins(hwnd, style));
    return SIZE{size.width, size.height};
}

void place_window(HWND hwnd, DWORD style, const WindowPrefs& prefs) {
    if (const std::optional<PixelRect> remembered = usable_place(prefs, work_areas())) {
        move_window(hwnd, *remembered);
        // On a monitor of another DPI Windows has suggested a new size meanwhile: fit it again.
        refit_window(hwnd);
        return;
    }
    move_window(hwnd, first_place(window_monitor(hwnd), frame_margins(hwnd, style)));
}

void move_window_fitted(HWND hwnd, const RECT& wanted) {
    // The monitor is chosen by the wanted rectangle, since the window itself may still lie on the
    // old one.
    const MonitorArea monitor = monitor_area(::MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), ::GetDpiForWindow(hwnd));
    move_window(hwnd, fit_into(pixel_rect(wanted), monitor.work));
}

void refit_window(HWND hwnd) {
    // A minimised or maximised window's rectangle is not its normal place, so it must not be
    // fitted.
    if (::IsIconic(hwnd) || ::IsZoomed(hwnd))
        return;
    RECT rect{};
    if (!::GetWindowRect(hwnd, &rect))
        return;
    const PixelRect fitted = fit_into(pixel_rect(rect), window_monitor(hwnd).work);
    if (!(fitted == pixel_rect(rect)))
        move_window(hwnd, fitted);
}

void note_window_place(HWND hwnd, WindowPrefs& prefs) {
    if (::IsIconic(hwnd))
        return;  // minimised: what was noted before it stays
    // Stored before the early return, so maximising updates the flag but keeps the last normal
    // place.
    prefs.maximized = ::IsZoomed(hwnd) != FALSE;
    if (prefs.maximized)
        return;  // the normal place noted before it stays
    RECT rect{};
    if (::GetWindowRect(hwnd, &rect))
        prefs.place = pixel_rect(rect);
}
