#include <gtest/gtest.h>

#include <cmath>

#include "window/window_place.h"

namespace {

// A window frame of Windows 10 at 96 DPI (8 pixels of border each side, 31 of title bar and
// border), grown with the DPI as Windows grows it.
FrameMargins frame_at(unsigned dpi) {
    return FrameMargins{static_cast<int>(std::lround(16.0 * dpi / 96.0)), static_cast<int>(std::lround(39.0 * dpi / 96.0))};
}

bool inside(const PixelRect& rect, const PixelRect& work) {
    return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right && rect.bottom <= work.bottom;
}

}  // namespace

TEST(WindowPlace, FirstAndMinimumSizesAreCutToTheWorkArea) {
    struct Case {
        const char* screen;
        MonitorArea monitor;
        PixelRect first;
        PixelSize minimum;
    };
    // The work areas leave room for a taskbar 40 points high.
    const Case cases[] = {
        {"1366x768 at 96 DPI", {{0, 0, 1366, 728}, 96}, {225, 0, 1141, 728}, {716, 539}},
        {"1366x768 at 120 DPI", {{0, 0, 1366, 718}, 120}, {110, 0, 1255, 718}, {895, 674}},
        {"1366x768 at 144 DPI", {{0, 0, 1366, 708}, 144}, {0, 0, 1366, 708}, {1074, 708}},
        {"1366x768 at 192 DPI", {{0, 0, 1366, 688}, 192}, {0, 0, 1366, 688}, {1366, 688}},
        {"1280x720 at 96 DPI", {{0, 0, 1280, 680}, 96}, {182, 0, 1098, 680}, {716, 539}},
        {"1280x720 at 120 DPI", {{0, 0, 1280, 670}, 120}, {67, 0, 1212, 670}, {895, 670}},
        {"1280x720 at 144 DPI", {{0, 0, 1280, 660}, 144}, {0, 0, 1280, 660}, {1074, 660}},
        {"1280x720 at 192 DPI", {{0, 0, 1280, 640}, 192}, {0, 0, 1280, 640}, {1280, 640}},
        // A large monitor left of the main one: the sizes fit and stay as they are.
        {"2560x1440 at 144 DPI", {{-2560, 0, 0, 1380}, 144}, {-1967, 120, -593, 1259}, {1074, 809}},
        {"1920x1080 at 96 DPI", {{0, 0, 1920, 1040}, 96}, {502, 140, 1418, 899}, {716, 539}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const FrameMargins frame = frame_at(c.monitor.dpi);
        const PixelRect first = first_place(c.monitor, frame);
        EXPECT_EQ(first, c.first) << first.left << "," << first.top << "," << first.right << "," << first.bottom;
        EXPECT_TRUE(inside(first, c.monitor.work));
        const PixelSize minimum = minimum_size(c.monitor, frame);
        EXPECT_EQ(minimum, c.minimum) << minimum.width << "x" << minimum.height;
        EXPECT_LE(minimum.width, first.width());
        EXPECT_LE(minimum.height, first.height());
    }
}

TEST(WindowPlace, FitIntoMovesAndCutsOnlyWhatDoesNotFit) {
    const PixelRect work{0, 0, 1366, 728};
    struct Case {
        const char* what;
        PixelRect wanted, fitted;
    };
    const Case cases[] = {
        {"inside already", {100, 50, 900, 650}, {100, 50, 900, 650}},
        {"off the right edge", {1000, 50, 1800, 650}, {566, 50, 1366, 650}},
        {"above the top", {100, -300, 900, 300}, {100, 0, 900, 600}},
        {"taller than the work area", {100, 20, 900, 1100}, {100, 0, 900, 728}},
        {"larger on both sides and off to the left", {-500, -50, 1500, 900}, {0, 0, 1366, 728}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fit_into(c.wanted, work), c.fitted);
    }
    // A work area that does not start at the origin (a taskbar on the left, a second monitor).
    EXPECT_EQ(fit_into(PixelRect{0, 0, 400, 300}, PixelRect{1366, 0, 3286, 1040}), (PixelRect{1366, 0, 1766, 300}));
}
