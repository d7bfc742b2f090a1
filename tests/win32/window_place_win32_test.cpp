// The window's place on the monitor (host/main_window_place_win32.cpp), with a real window of the
// test on Wine's virtual display: where it opens, what is remembered of it, and fitting it back
// into the work area.
#include <gtest/gtest.h>

#include <windows.h>

#include "host/main_window_place.h"

namespace {

constexpr DWORD STYLE = WS_OVERLAPPEDWINDOW;

// A plain top-level window of the program's style, shown, destroyed at the end.
class TestWindow {
public:
    TestWindow() {
        WNDCLASSW type{};
        type.lpfnWndProc = ::DefWindowProcW;
        type.hInstance = ::GetModuleHandleW(nullptr);
        type.lpszClassName = L"ZintraBoostPlaceTest";
        ::RegisterClassW(&type);
        hwnd_ = ::CreateWindowExW(0, type.lpszClassName, L"place test", STYLE, 10, 10, 300, 200, nullptr, nullptr,
                                  type.hInstance, nullptr);
        if (hwnd_)
            ::ShowWindow(hwnd_, SW_SHOWNORMAL);
    }
    ~TestWindow() {
        if (hwnd_)
            ::DestroyWindow(hwnd_);
    }
    HWND get() const { return hwnd_; }

    PixelRect outer() const {
        RECT r{};
        ::GetWindowRect(hwnd_, &r);
        return PixelRect{r.left, r.top, r.right, r.bottom};
    }
    void move_to(const PixelRect& p) const {
        ::SetWindowPos(hwnd_, nullptr, p.left, p.top, p.width(), p.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    HWND hwnd_ = nullptr;
};

// Wine shows windows only on an X display (ctest's runs have Xvfb): without one there is nothing to
// place, which is said, not passed.
#define ZB_NEEDS_WINDOW(window)                                                                              \
    if (!(window) && ::GetEnvironmentVariableA("DISPLAY", nullptr, 0) == 0)                                 \
        GTEST_SKIP() << "no display to show a window on";                                                   \
    ASSERT_NE((window), nullptr) << "no window (error " << ::GetLastError() << ")"

PixelRect work_area(HWND hwnd) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
    return PixelRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

bool inside(const PixelRect& rect, const PixelRect& work) {
    return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right && rect.bottom <= work.bottom;
}

::testing::AssertionResult opens_in_first_place(HWND hwnd, const PixelRect& outer) {
    const PixelRect work = work_area(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const UINT dpi = ::GetDpiForWindow(hwnd);
    const int wanted_width = std::min(MulDiv(900, dpi, 96), work.width());
    if (dpi != 96 || client.right != 900 || client.bottom != 720 || wanted_width != 900)
        return ::testing::AssertionFailure() << "client " << client.right << " x " << client.bottom << " at dpi " << dpi;
    if (!inside(outer, work) || std::abs((outer.left - work.left) - (work.right - outer.right)) > 1 ||
        std::abs((outer.top - work.top) - (work.bottom - outer.bottom)) > 1)
        return ::testing::AssertionFailure() << "not centred: " << outer.left << "," << outer.top << " - " << outer.right
                                             << "," << outer.bottom;
    return ::testing::AssertionSuccess();
}

}  // namespace

// Without a remembered place, or with one that no monitor shows any more, the window opens 900 x
// 720 inside, centred in the work area; a remembered place on the monitor is taken as it is.
TEST(WindowPlace, OpensAtTheRememberedPlaceOrCentredAtItsFirstSize) {
    const TestWindow window;
    ZB_NEEDS_WINDOW(window.get());
    const PixelRect work = work_area(window.get());
    ASSERT_GE(work.width(), 1000);
    ASSERT_GE(work.height(), 800);

    WindowPrefs none;
    place_window(window.get(), STYLE, none);
    EXPECT_TRUE(opens_in_first_place(window.get(), window.outer()));

    WindowPrefs remembered;
    remembered.place = PixelRect{work.left + 40, work.top + 30, work.left + 40 + 810, work.top + 30 + 600};
    place_window(window.get(), STYLE, remembered);
    EXPECT_TRUE(window.outer() == *remembered.place);

    WindowPrefs gone;
    gone.place = PixelRect{work.right + 3000, work.top, work.right + 3800, work.top + 600};
    place_window(window.get(), STYLE, gone);
    EXPECT_TRUE(opens_in_first_place(window.get(), window.outer()));
}

// What the next start finds: the normal place and whether the window was maximised; a maximised
// or minimised window keeps the normal place noted before.
TEST(WindowPlace, RemembersTheNormalPlaceAndWhetherItWasMaximised) {
    const TestWindow window;
    ZB_NEEDS_WINDOW(window.get());
    const PixelRect work = work_area(window.get());
    const PixelRect normal{work.left + 50, work.top + 60, work.left + 850, work.top + 660};
    window.move_to(normal);
    WindowPrefs prefs;
    prefs.maximized = true;
    note_window_place(window.get(), prefs);
    ASSERT_TRUE(prefs.place.has_value());
    EXPECT_TRUE(*prefs.place == normal);
    EXPECT_FALSE(prefs.maximized);

    ::ShowWindow(window.get(), SW_MAXIMIZE);
    ASSERT_TRUE(::IsZoomed(window.get()));
    note_window_place(window.get(), prefs);
    EXPECT_TRUE(prefs.maximized);
    EXPECT_TRUE(*prefs.place == normal);

    ::ShowWindow(window.get(), SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(window.get()));
    note_window_place(window.get(), prefs);
    EXPECT_TRUE(prefs.maximized);  // as noted before it was minimised
    EXPECT_TRUE(*prefs.place == normal);
}

// A window partly off its work area (the screen or the taskbar changed, or Windows suggests a
// place after a DPI change) is moved back in, keeping its size; a maximised one is left alone.
TEST(WindowPlace, IsFittedBackIntoTheWorkArea) {
    const TestWindow window;
    ZB_NEEDS_WINDOW(window.get());
    const PixelRect work = work_area(window.get());
    const PixelRect off{work.right - 300, work.bottom - 200, work.right + 500, work.bottom + 400};
    window.move_to(off);
    refit_window(window.get());
    const PixelRect fitted = window.outer();
    EXPECT_TRUE(inside(fitted, work));
    EXPECT_EQ(fitted.width(), 800);
    EXPECT_EQ(fitted.height(), 600);

    const RECT wanted{work.left - 100, work.top + 10, work.left + 700, work.top + 610};
    move_window_fitted(window.get(), wanted);
    EXPECT_TRUE(window.outer() == (PixelRect{work.left, work.top + 10, work.left + 800, work.top + 610}));

    const SIZE minimum = window_minimum_size(window.get(), STYLE);
    RECT frame{0, 0, 700, 500};
    ::AdjustWindowRectEx(&frame, STYLE, FALSE, 0);
    EXPECT_EQ(minimum.cx, frame.right - frame.left);  // 700 x 500 inside at 96 DPI
    EXPECT_EQ(minimum.cy, frame.bottom - frame.top);

    ::ShowWindow(window.get(), SW_MAXIMIZE);
    ASSERT_TRUE(::IsZoomed(window.get()));
    const PixelRect maximised = window.outer();
    refit_window(window.get());
    EXPECT_TRUE(window.outer() == maximised);
}
