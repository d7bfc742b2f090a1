#pragma once
// Where a frame's outline was drawn, in screen pixels.
struct FrameOutline {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A framed group: an outline of 1 point with the corner radius of non-interactive widgets around
// what is drawn while it lives, with an inner margin and no fill. It spans `width` pixels, or the
// rest of the line when `width` is 0. When it closes, it leaves its outline in `*outline` if given.
class GroupFrame {
public:
    GroupFrame(float margin, float scale, float width = 0.0f, FrameOutline* outline = nullptr);
    ~GroupFrame();
    GroupFrame(const GroupFrame&) = delete;
    GroupFrame& operator=(const GroupFrame&) = delete;

    // The window-local x of the frame's inner right edge, for wrapped text.
    float wrap_at() const { return wrap_at_; }

private:
    float margin_;
    float scale_;
    float left_, top_, width_;
    float wrap_at_;
    FrameOutline* outline_;
};
