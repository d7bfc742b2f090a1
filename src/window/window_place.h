#pragma once
// Where the window opens and how small it may get: the program's sizes in points, scaled by the
// monitor's DPI and cut to the work area of the monitor the window is on, so that every part of
// it (the footer too) can be reached on a small laptop screen at 150 % or 200 %.
#include <vector>

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize& other) const { return width == other.width && height == other.height; }
};

// The inner sizes the window wants, in points.
inline constexpr float FIRST_WIDTH_POINTS = 900.0f, FIRST_HEIGHT_POINTS = 720.0f;
inline constexpr float MIN_WIDTH_POINTS = 700.0f, MIN_HEIGHT_POINTS = 500.0f;

// How much the title bar and borders add to the inner size, in pixels at the monitor's DPI.
struct FrameMargins {
    int width = 0, height = 0;
};

struct MonitorArea {
    PixelRect work;    // the monitor less its taskbar
    unsigned dpi = 96;
};

// The outer size for an inner size of `width` x `height` points, cut to the work area.
PixelSize fitted_size(float width_points, float height_points, const MonitorArea& monitor, FrameMargins frame);

// The smallest outer size the window may be dragged to on `monitor`.
PixelSize minimum_size(const MonitorArea& monitor, FrameMargins frame);

// The first place of the window: the first size, cut to the work area, centred in it.
PixelRect first_place(const MonitorArea& monitor, FrameMargins frame);

// `wanted` cut to the work area and moved into it, keeping its size where it fits.
PixelRect fit_into(const PixelRect& wanted, const PixelRect& work);

// The work area among `works` that holds the largest part of `rect`; nothing when `rect` lies on
// none of them (its monitor is gone) or only a sliver too thin to grab does.
const PixelRect* work_area_holding(const PixelRect& rect, const std::vector<PixelRect>& works);
