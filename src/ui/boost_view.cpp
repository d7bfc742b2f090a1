#include "ui/boost_view.h"

#include <algorithm>

#include "imgui.h"
#include "tweaks/bulk.h"
#include "tweaks/details.h"
#include "ui/app_state.h"
#include "ui/group_frame.h"
#include "ui/switched_back_row.h"
#include "ui/tweak_actions.h"
#include "ui/widgets.h"

namespace {

constexpr TweakGroup GROUPS[] = {TweakGroup::GamingGraphics, TweakGroup::PowerCpu, TweakGroup::MouseKeyboard,
                                 TweakGroup::Network, TweakGroup::Storage, TweakGroup::DesktopLook};

// Lines of a tooltip wider than this wrap.
constexpr float TOOLTIP_MAX_POINTS = 520.0f;

// Small text on the title's line, its baseline on the title's baseline.
void draw_small_beside(const std::string& text, Tone tone, ImFont* small_text, float title_top, ImFont* title_font) {
    ImGui::SameLine();
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, title_top + title_font->Ascent - small_text->Ascent));
    draw_text(text, tone, small_text);
}

// The title's tooltip: what the tweak changes and what is there now, beside the row rather than
// over it, wrapped, and inside the window.
void draw_details_tooltip(const std::vector<std::string>& lines, const Box& row, float scale) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const Box area{viewport->WorkPos.x + style.WindowPadding.x, viewport->WorkPos.y + style.WindowPadding.y,
                   viewport->WorkPos.x + viewport->WorkSize.x - style.WindowPadding.x,
                   viewport->WorkPos.y + viewport->WorkSize.y - style.WindowPadding.y};
    const float wrap_width = std::max(1.0f, std::min(TOOLTIP_MAX_POINTS * scale,
                                                    area.right - area.left - 2.0f * style.WindowPadding.x));
    float text_width = 0.0f, text_height = 0.0f;
    for (size_t i = 0; i < lines.size(); i++) {
        const ImVec2 size = ImGui::CalcTextSize(lines[i].c_str(), nullptr, false, wrap_width);
        text_width = std::max(text_width, size.x);
        text_height += size.y + (i > 0 ? style.ItemSpacing.y : 0.0f);
    }
    const float width = text_width + 2.0f * style.WindowPadding.x;
    const float height = text_height + 2.0f * style.WindowPadding.y;
    const Box placed = place_tooltip(row, width, height, area, 4.0f * scale);
    ImGui::SetNextWindowPos(ImVec2(placed.left, placed.top));
    ImGui::BeginTooltip();
    const float wrap_at = ImGui::GetCursorPosX() + wrap_width;
    for (const std::string& line : lines)
        draw_text_wrapped(line, Tone::Plain, wrap_at);
    ImGui::EndTooltip();
}

// One tweak row inside its frame; true when its switch was clicked (`on` is then the new value).
bool draw_tweak_row(AppState& app, size_t index, bool& on, bool& any_title_hovered) {
    const TweakEngine& engine = app.tweaks.engine;
    const Tweak& tweak = engine.catalog[index];
    const TweakState state = engine.states[index];
    const float scale = app.fonts->scale;
    FrameOutline outline;
    std::optional<GroupFrame> frame(std::in_place, 6.0f, scale, 0.0f, &outline);  // closed before the tooltip
    const float wrap_at = frame->wrap_at();

    on = switch_shown_on(state);
    ImGui::BeginDisabled(state == TweakState::NotAvailable || !switches_enabled(app.tweaks));
    const bool clicked = ToggleSwitch(tweak.id.c_str(), &on, scale, app.jobs.redraw.get());
    const float switch_bottom = ImGui::GetItemRectMax().y;
    ImGui::EndDisabled();
    ImGui::SameLine();
    const float title_top = ImGui::GetCursorScreenPos().y;
    draw_text_strong(tweak.title, TITLE_TEXT, app.fonts->size15);
    const bool title_hovered = ImGui::IsItemHovered();
    const float title_bottom = ImGui::GetItemRectMax().y;
    ImFont* small_text = app.fonts->small_text;
    draw_small_beside(impact_label(tweak.impact), impact_tone(tweak.impact), small_text, title_top, app.fonts->size15);
    if (tweak.needs_restart)
        draw_small_beside("Restart", Tone::Amber, small_text, title_top, app.fonts->size15);
    if (tweak.recommended)
        draw_small_beside("Recommended", Tone::Weak, small_text, title_top, app.fonts->size15);
    // The badges were moved down to the title's baseline; the next line starts below the switch
    // and the title as if they had not been.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x,
                                     std::max(switch_bottom, title_bottom) + ImGui::GetStyle().ItemSpacing.y));
    const bool by_us = applied_by_us(engine.backup, tweak.id);
    draw_text_wrapped(state_text(tweak, state, engine.backup, engine.first_scan, engine.dual_ccd_x3d),
                      state_tone(state, by_us), wrap_at, small_text);
    draw_text_wrapped(tweak.description, Tone::Plain, wrap_at);

    frame.reset();
    if (title_hovered) {
        any_title_hovered = true;
        // Read once when the hover starts; nothing here starts a process.
        TweakTooltip& tooltip = app.tweak_tooltip;
        if (tooltip.index != index) {
            tooltip.index = index;
            tooltip.lines = tweak_details(tweak, app.game.folder, engine.last_scan);
        }
        draw_details_tooltip(tooltip.lines, Box{outline.left, outline.top, outline.right, outline.bottom}, scale);
    }
    return clicked;
}

}  // namespace

std::string apply_button_label(size_t recommended_off) {
    if (recommended_off == 0)
        return "All recommended tweaks are on";
    return "Apply all recommended (" + std::to_string(recommended_off) + ")";
}

const char* restore_button_label(bool restore_running) {
    return restore_running ? "Creating restore point..." : "Create restore point";
}

Tone impact_tone(Impact impact) {
    switch (impact) {
    case Impact::High: return Tone::Green;
    case Impact::Medium: return Tone::Blue;
    case Impact::Small: return Tone::Grey;
    }
    return Tone::Grey;
}

Tone state_tone(TweakState state, bool by_us) {
    switch (state) {
    case TweakState::Off:
    case TweakState::PendingRestart: return Tone::Amber;
    case TweakState::NotAvailable: return Tone::Grey;
    case TweakState::Active: return by_us ? Tone::Blue : Tone::Green;
    }
    return Tone::Plain;
}

bool switch_shown_on(TweakState state) {
    return state == TweakState::Active || state == TweakState::PendingRestart;
}

Box place_tooltip(const Box& row, float width, float height, const Box& area, float gap) {
    const float room_below = area.bottom - (row.bottom + gap);
    const float room_above = (row.top - gap) - area.top;
    float top = 0.0f;
    if (height <= room_below)
        top = row.bottom + gap;
    else if (height <= room_above)
        top = row.top - gap - height;
    else  // fits on neither side: the side with more room, as little over the row as it can
        top = room_below >= room_above ? area.bottom - height : area.top;
    top = std::max(area.top, std::min(top, area.bottom - height));
    const float left = std::max(area.left, std::min(row.left, area.right - width));
    return Box{left, top, left + width, top + height};
}

std::string bulk_button_label(const TweakSlice& slice, BulkKind kind, size_t recommended_off) {
    if (std::optional<std::string> step = bulk_step(slice, kind))
        return *step;
    return kind == BulkKind::ApplyRecommended ? apply_button_label(recommended_off) : REVERT_EVERYTHING;
}

void draw_boost_header(AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    const float scale = app.fonts->scale;
    const bool enabled = switches_enabled(app.tweaks);
    const size_t count = recommended_off_count(engine.catalog, engine.states);
    // The ids stay the same while the labels show a running action's step.
    const std::string apply_label = bulk_button_label(app.tweaks, BulkKind::ApplyRecommended, count) + "###apply";
    const bool bulk_held = app.tweaks.bulk.held_for_update();
    const bool apply = push_button(apply_label, scale, enabled && !bulk_held && count > 0, true);
    ImGui::SameLine();
    const bool restore_running = app.tweaks.restore_point.running();
    const bool restore_held = app.tweaks.restore_point.held_for_update();
    const bool restore = push_button(restore_button_label(restore_running), scale, !restore_running && !restore_held);
    ImGui::SameLine();
    const std::string revert_label = bulk_button_label(app.tweaks, BulkKind::RevertAll, count) + "###revert";
    const bool revert =
        push_button(revert_label, scale, enabled && !bulk_held && anything_to_revert(engine.catalog, engine.backup));
    if (bulk_held || restore_held) {
        ImGui::SameLine();
        draw_text(RESTARTING_FOR_UPDATE, Tone::Weak);
    }
    draw_text(BOOST_NOTE, Tone::Weak);
    const bool switch_on_again = draw_switched_back_row(app);
    vertical_space(6.0f, scale);

    if (apply)
        start_bulk_action(app, BulkKind::ApplyRecommended);
    if (restore)
        start_restore_point(app);
    if (revert)
        start_bulk_action(app, BulkKind::RevertAll);
    if (switch_on_again)
        start_bulk_action(app, BulkKind::SwitchOnAgain);
}

void draw_boost_list(AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    std::optional<std::pair<size_t, bool>> clicked;
    bool title_hovered = false;
    for (TweakGroup group : GROUPS) {
        draw_heading(group_heading(group), app.fonts->size16);
        for (size_t i = 0; i < engine.catalog.size(); i++) {
            if (engine.catalog[i].group != group)
                continue;
            ImGui::PushID(static_cast<int>(i));
            bool on = false;
            if (draw_tweak_row(app, i, on, title_hovered))
                clicked = std::make_pair(i, on);
            ImGui::PopID();
        }
        vertical_space(8.0f, app.fonts->scale);
    }
    if (!title_hovered)
        app.tweak_tooltip.index.reset();  // the next hover reads Windows again
    // After the rows: the switch runs in this frame, and the next frame shows what it detected.
    if (clicked)
        switch_tweak(app, clicked->first, clicked->second);
}
