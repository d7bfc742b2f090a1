/*
 * Works out window sizes and positions in pixels from sizes in points, the monitor's DPI and its
 * work area. The frame is added after scaling, and the results are limited to the work area.
 */
#include "window/window_place.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DEFAULT_DPI = 96.0f;
// Less than this many pixels of a window on a monitor cannot be grabbed with the mouse.
constexpr int GRAB_PIXELS = 32;

int pixels(float points, unsigned dpi) {
    // 100 points at 144 DPI give 100 * 144 / 96 = 150 pixels.
    return static_cast<int>(std::lround(points * static_cast<float>(dpi) / DEFAULT_DPI));
}

// The area two rectangles share, or 0 when what they share is too narrow or too low to grab.
long long graspable_overlap(const PixelRect& a, const PixelRect& b) {
    // Negative when the rectangles lie apart. Both sides are tested before multiplying, as two
    // negative lengths would give a positive area.
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w >= GRAB_PIXELS && h >= GRAB_PIXELS ? w * h : 0;
}

}  // namespace

PixelSize fitted_size(float width_points, float height_points, const MonitorArea& monitor, FrameMargins frame) {
    const int width = pixels(width_points, monitor.dpi) + frame.width;
    const int height = pixels(height_points, monitor.dpi) + frame.height;
    // On a small work area the limit wins, even over the minimum size.
    return PixelSize{std::min(width, monitor.work.width()), std::min(height, monitor.work.height())};
}

PixelSize minimum_size(const MonitorArea& monitor, FrameMargins frame) {
    return fitted_size(MIN_WIDTH_POINTS, MIN_HEIGHT_POINTS, monitor, frame);
}

PixelRect first_place(const MonitorArea& monitor, FrameMargins frame) {
    const PixelSize size = fitted_size(FIRST_WIDTH_POINTS, FIRST_HEIGHT_POINTS, monitor, frame);
    const PixelRect& work = monitor.work;
    // The work area's own corner is added because a monitor need not begin at 0.
    const int left = work.left + (work.width() - size.width) / 2;
    const int top = work.top + (work.height() - size.height) / 2;
    return PixelRect{left, top, left + size.width, top + size.height};
}

PixelRect fit_into(const PixelRect& wanted, const PixelRect& work) {
    const int width = std::min(wanted.width(), work.width());
    const int height = std::min(wanted.height(), work.height());
    // The width was cut to the work area first, so the upper bound is not below the lower one, as
    // std::clamp requires. In a work area from 0 to 1920, a window 400 wide wanted at 1800 moves
    // to 1520.
    const int left = std::clamp(wanted.left, work.left, work.right - width);
    const int top = std::clamp(wanted.top, work.top, work.bottom - height);
    return PixelRect{left, top, left + width, top + height};
}

const PixelRect* work_area_holding(const PixelRect& rect, const std::vector<PixelRect>& works) {
    const PixelRect* best = nullptr;
    long long best_overlap = 0;
    for (const PixelRect& work : works) {
        const long long shared = graspable_overlap(rect, work);
        // Starting from 0, an overlap too small to grab does not count, and null is returned if no
        // area has more. Equal overlaps keep the earlier area.
        if (shared > best_overlap) {
            best_overlap = shared;
            // Points into the caller's vector, so the result holds only while that vector lives
            // unchanged.
            best = &work;
        }
    }
    return best;
}
