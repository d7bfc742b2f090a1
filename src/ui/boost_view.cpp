#include "ui/boost_view.h"

#include "imgui.h"
#include "tweaks/bulk.h"
#include "tweaks/details.h"
#include "ui/app_state.h"
#include "ui/tweak_actions.h"
#include "ui/widgets.h"

namespace {

constexpr Rgb TITLE_COLOUR{230, 230, 230};
constexpr TweakGroup GROUPS[] = {TweakGroup::GamingGraphics, TweakGroup::PowerCpu, TweakGroup::MouseKeyboard,
                                 TweakGroup::Network, TweakGroup::Storage, TweakGroup::DesktopLook};

bool button(const char* label, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Button(label);
    ImGui::EndDisabled();
    return clicked && enabled;
}

// One tweak row inside its frame; true when its switch was clicked (`on` is then the new value).
bool draw_tweak_row(AppState& app, size_t index, bool& on, bool& title_hovered) {
    const TweakEngine& engine = app.tweaks.engine;
    const Tweak& tweak = engine.catalog[index];
    const TweakState state = engine.states[index];
    const float scale = app.fonts->scale;
    const float margin = 6.0f * scale;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;

    ImGui::Dummy(ImVec2(0.0f, margin - ImGui::GetStyle().ItemSpacing.y));
    ImGui::Indent(margin);
    const float wrap_at = ImGui::GetCursorPosX() + width - 2.0f * margin;  // the frame's inner edge

    on = switch_shown_on(state);
    ImGui::BeginDisabled(state == TweakState::NotAvailable || !switches_enabled(app.tweaks));
    const bool clicked = ToggleSwitch(tweak.id.c_str(), &on, scale, app.jobs.redraw.get());
    ImGui::EndDisabled();
    ImGui::SameLine();
    draw_text_strong(tweak.title, TITLE_COLOUR, app.fonts->size15);
    if (ImGui::IsItemHovered()) {
        title_hovered = true;
        // Read once when the hover starts; nothing here starts a process.
        TweakTooltip& tooltip = app.tweak_tooltip;
        if (tooltip.index != index) {
            tooltip.index = index;
            tooltip.lines = tweak_details(tweak, app.game.folder, engine.last_scan);
        }
        ImGui::BeginTooltip();
        for (const std::string& line : tooltip.lines)
            draw_text(line);
        ImGui::EndTooltip();
    }
    ImGui::SameLine();
    draw_text(impact_label(tweak.impact), impact_tone(tweak.impact));
    if (tweak.needs_restart) {
        ImGui::SameLine();
        draw_text("Restart", Tone::Amber);
    }
    if (tweak.recommended) {
        ImGui::SameLine();
        draw_text("Recommended", Tone::Weak);
    }
    const bool by_us = applied_by_us(engine.backup, tweak.id);
    draw_text_wrapped(state_text(tweak, state, engine.backup, engine.first_scan, engine.dual_ccd_x3d), state_tone(state, by_us),
                      wrap_at);
    draw_text_wrapped(tweak.description, Tone::Plain, wrap_at);

    ImGui::Unindent(margin);
    ImGui::Dummy(ImVec2(0.0f, margin - ImGui::GetStyle().ItemSpacing.y));
    const ImVec2 bottom_right(top_left.x + width, ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y);
    draw->AddRect(top_left, bottom_right, ImGui::GetColorU32(ImGuiCol_Border), 4.0f * scale, 0, 1.0f);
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

std::string bulk_button_label(const TweakSlice& slice, BulkKind kind, size_t recommended_off) {
    if (slice.bulk.running() && slice.bulk_kind == kind) {
        const JobProgress progress = slice.bulk.progress();
        if (!progress.text.empty())
            return progress.text;
    }
    return kind == BulkKind::ApplyRecommended ? apply_button_label(recommended_off) : REVERT_EVERYTHING;
}

void draw_boost_header(AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    const bool enabled = switches_enabled(app.tweaks);
    const size_t count = recommended_off_count(engine.catalog, engine.states);
    // Bold label: the same glyphs once more, a pixel to the right, over the button. The id stays
    // the same while the label shows the progress.
    const std::string apply_label = bulk_button_label(app.tweaks, BulkKind::ApplyRecommended, count);
    const bool apply_enabled = enabled && count > 0;
    const ImVec2 apply_pos = ImGui::GetCursorScreenPos();
    const bool apply = button((apply_label + "###apply").c_str(), apply_enabled);
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    ImGui::GetWindowDrawList()->AddText(ImVec2(apply_pos.x + padding.x + 1.0f, apply_pos.y + padding.y),
                                        ImGui::GetColorU32(ImGuiCol_Text, apply_enabled ? 1.0f : 0.5f),
                                        apply_label.c_str());
    ImGui::SameLine();
    const bool restore_running = app.tweaks.restore_point.running();
    const bool restore = button(restore_button_label(restore_running), !restore_running);
    ImGui::SameLine();
    const std::string revert_label = bulk_button_label(app.tweaks, BulkKind::RevertAll, count);
    const bool revert =
        button((revert_label + "###revert").c_str(), enabled && anything_to_revert(engine.catalog, engine.backup));
    draw_text(BOOST_NOTE, Tone::Weak);
    ImGui::Dummy(ImVec2(0.0f, 6.0f * app.fonts->scale - ImGui::GetStyle().ItemSpacing.y));

    if (apply)
        start_bulk_action(app, BulkKind::ApplyRecommended);
    if (restore)
        start_restore_point(app);
    if (revert)
        start_bulk_action(app, BulkKind::RevertAll);
}

void draw_boost_list(AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    std::optional<std::pair<size_t, bool>> clicked;
    bool title_hovered = false;
    for (TweakGroup group : GROUPS) {
        draw_text_strong(group_heading(group), GREEN, app.fonts->size16);
        for (size_t i = 0; i < engine.catalog.size(); i++) {
            if (engine.catalog[i].group != group)
                continue;
            ImGui::PushID(static_cast<int>(i));
            bool on = false;
            if (draw_tweak_row(app, i, on, title_hovered))
                clicked = std::make_pair(i, on);
            ImGui::PopID();
        }
        ImGui::Dummy(ImVec2(0.0f, 8.0f * app.fonts->scale - ImGui::GetStyle().ItemSpacing.y));
    }
    if (!title_hovered)
        app.tweak_tooltip.index.reset();  // the next hover reads Windows again
    // After the rows: the switch runs in this frame, and the next frame shows what it detected.
    if (clicked)
        switch_tweak(app, clicked->first, clicked->second);
}
