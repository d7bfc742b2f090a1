#include "ui/group_frame.h"

#include "imgui.h"

namespace {

constexpr float FRAME_ROUNDING = 4.0f;  // as the style's non-interactive frames

// Vertical space of `height` between the previous item and the next.
void gap(float height) {
    ImGui::Dummy(ImVec2(0.0f, height - ImGui::GetStyle().ItemSpacing.y));
}

}  // namespace

GroupFrame::GroupFrame(float margin, float scale, float width) : margin_(margin * scale), scale_(scale) {
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    left_ = top_left.x;
    top_ = top_left.y;
    width_ = width > 0.0f ? width : ImGui::GetContentRegionAvail().x;
    gap(margin_);
    ImGui::Indent(margin_);
    wrap_at_ = ImGui::GetCursorPosX() + width_ - 2.0f * margin_;
}

GroupFrame::~GroupFrame() {
    ImGui::Unindent(margin_);
    gap(margin_);
    const ImVec2 bottom_right(left_ + width_, ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y);
    ImGui::GetWindowDrawList()->AddRect(ImVec2(left_, top_), bottom_right, ImGui::GetColorU32(ImGuiCol_Border),
                                        FRAME_ROUNDING * scale_, 0, 1.0f);
}
