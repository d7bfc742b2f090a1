#pragma once
// A framed group: an outline of 1 point with the corner radius of non-interactive widgets around
// what is drawn while it lives, with an inner margin and no fill. It spans `width` pixels, or the
// rest of the line when `width` is 0.
class GroupFrame {
public:
    GroupFrame(float margin, float scale, float width = 0.0f);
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
};
