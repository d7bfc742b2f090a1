/*
 * Draws an outline around whatever is laid out between a GroupFrame's construction and its
 * destruction. The constructor notes the top left corner and indents; the destructor undoes the
 * indent and draws, since only then is the height known.
 */
#include "ui/group_frame.h"

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "ui/widgets.h"

namespace {

constexpr float FRAME_ROUNDING = 4.0f;  // as the style's non-interactive frames

}  // namespace

GroupFrame::GroupFrame(float margin, float scale, float width, FrameOutline* outline)
    : margin_(margin * scale), scale_(scale), outline_(outline) {
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    left_ = top_left.x;
    top_ = top_left.y;
    width_ = width > 0.0f ? width : ImGui::GetContentRegionAvail().x;
    vertical_space(margin_, 1.0f);
    ImGui::Indent(margin_);
    // The cursor is already one margin in: from x 8 with margin 10 and width 300, 18 + 300 - 20 =
    // 298.
    wrap_at_ = ImGui::GetCursorPosX() + width_ - 2.0f * margin_;
}

GroupFrame::~GroupFrame() {
    ImGui::Unindent(margin_);
    vertical_space(margin_, 1.0f);
    // The cursor stands one item spacing below the last item, so that gap is taken off.
    const ImVec2 bottom_right(left_ + width_, ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y);
    // 1 point at every scale: 2 pixels at 200 %, where 1 pixel would be a hairline.
    draw_outline(ImVec2(left_, top_), bottom_right, ImGui::GetColorU32(ImGuiCol_Border), FRAME_ROUNDING * scale_,
                 std::max(1.0f, std::round(scale_)));
    if (outline_)
        *outline_ = FrameOutline{left_, top_, bottom_right.x, bottom_right.y};
}
