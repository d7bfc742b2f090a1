// The per-frame update: the app core's hand-over, top bar, footer, central panel, the clicks.
#include "ui/frame.h"

#include <algorithm>

#include "app/carry_out.h"
#include "core/redraw.h"
#include "imgui.h"
#include "ui/boost_view.h"
#include "ui/cleanup_view.h"
#include "ui/finals_view.h"
#include "ui/fonts.h"
#include "ui/history_view.h"
#include "ui/overview_view.h"
#include "ui/settings_preview_view.h"
#include "ui/startup_view.h"
#include "ui/tab_stops.h"
#include "ui/tooltip.h"
#include "ui/top_bar_page.h"
#include "ui/widgets.h"

namespace {

void draw_tab_buttons(const TopBarPage& page, const FontSet& fonts, bool after_title, TopBarClicks& clicks) {
    ImGui::PushFont(fonts.size15);
    bool first = true;
    for (const TabButton& tab : page.tabs) {
        const ImVec2 text = ImGui::CalcTextSize(tab.label.c_str());
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        if (!first || after_title)  // a narrow window wraps them
            same_line_if_fits(text.x + padding.x * 2.0f, first ? 12.0f * fonts.scale : -1.0f);
        first = false;
        const ImVec2 size(text.x + padding.x * 2.0f, text.y + padding.y * 2.0f);
        // The label reads on the fill under it: the selected look's own, or a button's while the
        // others are hovered or pressed; the selected tab keeps its look then.
        const Palette& colours = palette();
        // The id stays the tab's in every language, so that the focus stays on it across a switch.
        const std::string id = tab.label + "###tab" + std::to_string(static_cast<int>(tab.tab));
        const ButtonLook* framed = look_in_use(id.c_str(), size);
        const Rgb label = tab.selected ? colours.selection_text : framed ? framed->text : colours.text;
        ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.5f, 0.5f));
        ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(label));
        if (tab.selected) {
            ImGui::PushStyleColor(ImGuiCol_HeaderHovered, to_vec4(colours.selection));
            ImGui::PushStyleColor(ImGuiCol_HeaderActive, to_vec4(colours.selection));
        }
        if (ImGui::Selectable(id.c_str(), tab.selected, 0, size))
            clicks.select = tab.tab;
        ImGui::PopStyleColor(tab.selected ? 3 : 1);
        ImGui::PopStyleVar();
    }
    ImGui::PopFont();
}

// Each language in its own name: beside the version in the top bar, or first in the tab's scroll
// area in a compact window. As wide as the longest name, so that nothing moves when the language changes.
void draw_language_picker(const LanguageChoiceRow& row, const FontSet& fonts, bool beside, TopBarClicks& clicks) {
    if (!row.current)
        return;
    float widest = 0.0f;
    for (const LanguageFile* language : row.languages)
        widest = std::max(widest, ImGui::CalcTextSize(language->own_name).x);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width = widest + style.FramePadding.x * 2.0f + ImGui::GetFrameHeight() + style.ItemInnerSpacing.x;
    if (beside)
        same_line_if_fits(width, 12.0f * fonts.scale);
    ImGui::SetNextItemWidth(width);
    if (ImGui::BeginCombo("##language", row.current->own_name)) {
        for (const LanguageFile* language : row.languages) {
            const bool selected = language == row.current;
            if (ImGui::Selectable(language->own_name, selected) && !selected)
                clicks.language = language;
            if (selected)
                ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
}

void draw_update_row(const UpdateRow& row, const std::string& button, const FontSet& fonts, TopBarClicks& clicks) {
    // As high as its button in every state, so that nothing below moves when the button comes or goes.
    ImGui::AlignTextToFramePadding();
    if (row.spinner) {
        draw_spinner();
        ImGui::SameLine();
    }
    if (!row.check_button)
        draw_text(row.text.text, row.text.tone);
    else if (draw_text_then_button(row.text.text, row.text.tone, button, fonts.scale))
        clicks.check_for_updates = true;
}

// The update row and the notices: in the top bar, or at the top of the tab's scroll area in a
// compact window, where the language picker comes first.
void draw_top_notices(const TopBarPage& page, const FontSet& fonts, TopBarClicks& clicks, bool compact) {
    if (compact)
        draw_language_picker(page.language, fonts, false, clicks);
    draw_update_row(page.update, page.check_for_updates, fonts, clicks);
    if (page.updated && draw_text_then_button(*page.updated, Tone::Green, page.ok, fonts.scale))
        clicks.dismiss_updated = true;
    for (const TextPiece& notice : page.notices)
        draw_text_wrapped(notice.text, notice.tone);
}

// In a compact window the top bar is the tab buttons alone: the window's title bar names the
// program, and the notices scroll with the tab.
TopBarClicks draw_top_bar(const TopBarPage& page, const FontSet& fonts, bool compact) {
    TopBarClicks clicks;
    const float scale = fonts.scale;
    if (!compact) {
        ImGui::Dummy(ImVec2(0.0f, 4.0f * scale));
        draw_text_strong("ZINTRA BOOST", palette().green, fonts.size20);
        ImGui::SameLine();
        ImGui::AlignTextToFramePadding();
        draw_text(page.version, Tone::Weak);
        draw_language_picker(page.language, fonts, true, clicks);
    }
    draw_tab_buttons(page, fonts, !compact, clicks);
    if (!compact) {
        draw_top_notices(page, fonts, clicks, false);
        ImGui::Dummy(ImVec2(0.0f, 4.0f * scale));
    }
    ImGui::Separator();
    return clicks;
}

struct FooterLine {
    std::string text;
    Tone tone = Tone::Weak;
};

// The status line while it shows, else the footer's note.
FooterLine footer_line(const AppState& app, double now) {
    if (const StatusLine* status = visible_status(app.status, now))
        return FooterLine{status->text, status->ok ? Tone::Green : Tone::Red};
    return FooterLine{app.texts->text("footer.note"), Tone::Weak};
}

// A line too long for the width wraps (the footer grows upwards); in a compact window it is cut,
// and shows whole while hovered.
void draw_footer(const FooterLine& line, float scale, bool compact) {
    ImGui::Separator();
    if (compact)
        draw_text_cut(line.text, line.tone, scale);
    else
        draw_text_wrapped(line.text, line.tone);
}

// Below this height, in points at the text size in use, the window is compact: the top bar, the
// footer and the tabs' notes shrink to what must stay in view, so that the tab's content keeps
// most of the window.
constexpr float COMPACT_BELOW_POINTS = 600.0f;

bool is_compact(const FontSet& fonts) {
    return ImGui::GetMainViewport()->WorkSize.y < COMPACT_BELOW_POINTS * fonts.scale;
}

// The height the Clean up tab's actions took in the last frame: they are laid out below the
// scroll area, which must leave room for them before they are drawn.
float pinned_height(ImGuiID id, float scale) {
    // Before the first time: one row of buttons.
    return ImGui::GetStateStorage()->GetFloat(id, ImGui::GetFrameHeightWithSpacing() + 6.0f * scale);
}

void keep_pinned_height(ImGuiID id, float height, RedrawSignal* redraw) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    if (storage->GetFloat(id, -1.0f) != height && redraw)
        redraw->request();  // the scroll area is laid out again with the room they take now
    storage->SetFloat(id, height);
}

// Draws the selected tab; what it asks for is carried out after the whole frame is drawn. In a
// compact window the top bar's notices come first in the scroll area (`notices`).
void draw_central_panel(AppState& app, const FrameInput& input, const FontSet& fonts, float height,
                        const TopBarPage* notices, TopBarClicks& notice_clicks, TabClicks& clicks) {
    const bool compact = notices != nullptr;
    const float top = ImGui::GetCursorPosY();
    std::optional<BoostPage> boost;
    if (app.selected_tab == Tab::Boost) {
        boost = boost_page(app.tweaks, app.changes, app.history, *app.texts);
        draw_boost_header(*boost, fonts, compact, clicks.boost.emplace());
    }
    if (app.selected_tab == Tab::StartupApps)
        draw_startup_header(*app.texts, fonts, clicks.startup.emplace());
    std::optional<CleanupPage> cleanup;
    const ImGuiID actions_id = ImGui::GetID("##cleanup_actions");
    float below = 0.0f;  // what is laid out under the scroll area
    if (app.selected_tab == Tab::CleanUp) {
        cleanup = cleanup_page(app.cleaner, app.pc_facts.facts.disks, *app.texts);
        below = pinned_height(actions_id, fonts.scale);
    }
    // One scroll area per tab, so that each keeps its own scroll position.
    ImGui::PushID(static_cast<int>(app.selected_tab));
    // Flattened: the arrow keys move from the top bar into the tab's widgets and back.
    ImGui::BeginChild("##tab", ImVec2(0.0f, std::max(1.0f, height - (ImGui::GetCursorPosY() - top) - below)), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NavFlattened);
    if (notices)
        draw_top_notices(*notices, fonts, notice_clicks, true);
    if (app.selected_tab == Tab::Overview && input.live)
        clicks.overview = draw_overview(overview_page(app, *input.live, input.now), fonts);
    if (boost) {
        draw_boost_notes(*boost, fonts, compact, *clicks.boost);
        if (const std::optional<SettingsPreviewPage> settings = settings_preview_page(app))
            draw_settings_preview(*settings, fonts, *clicks.boost);
        draw_boost_list(*boost, app.tweak_tooltip, fonts, app.jobs.redraw.get(), *clicks.boost);
    }
    if (app.selected_tab == Tab::TheFinals)
        clicks.finals = draw_finals_view(finals_page(app.game, app.pc_facts.readiness, app.changes, *app.texts),
                                        app.game.folder_input, fonts);
    if (cleanup) {
        clicks.cleanup = draw_cleanup_view(*cleanup, fonts);
        if (cleaning(app.cleaner) && app.jobs.redraw)
            app.jobs.redraw->request_after(0.5);  // the spinner and the minutes move on
    }
    if (app.selected_tab == Tab::StartupApps)
        draw_startup_list(startup_rows(app.startup.entries, app.changes), *app.texts, fonts, app.jobs.redraw.get(), *clicks.startup);
    if (app.selected_tab == Tab::History)
        clicks.history = draw_history_view(history_page(app), fonts);
    ImGui::EndChild();
    ImGui::PopID();
    if (cleanup) {
        const float start = ImGui::GetCursorPosY();
        draw_cleanup_actions(*cleanup, fonts, *clicks.cleanup);
        keep_pinned_height(actions_id, ImGui::GetCursorPosY() - start, app.jobs.redraw.get());
    }
}

}  // namespace

void update(AppState& app, const FontSet& fonts, int focus_step) {
    begin_frame(app);
    const TabStops tab_stops(focus_step);  // ends after the frame's last control

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    const ImGuiWindowFlags root_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::Begin("##root", nullptr, root_flags);
    const bool compact = is_compact(fonts);
    // A tab button's tab is drawn in the same frame: the top bar's clicks are carried out before
    // the rest is laid out.
    const TopBarPage top_bar = top_bar_page(app);
    carry_out(app, draw_top_bar(top_bar, fonts, compact));
    const FrameInput input = read_frame_input(app);

    // The footer is laid out before the central panel, at the bottom of the window; the central
    // panel then takes the space in between.
    const ImGuiStyle& style = ImGui::GetStyle();
    const FooterLine footer = footer_line(app, input.now);
    const float text_height =
        compact ? ImGui::GetTextLineHeight()
                : ImGui::CalcTextSize(footer.text.c_str(), nullptr, false, ImGui::GetContentRegionAvail().x).y;
    const float footer_height = text_height + style.ItemSpacing.y + 1.0f;
    const ImVec2 central_start = ImGui::GetCursorPos();
    const float footer_y = ImGui::GetWindowHeight() - style.WindowPadding.y - footer_height;
    ImGui::SetCursorPosY(footer_y);
    draw_footer(footer, fonts.scale, compact);
    ImGui::SetCursorPos(central_start);
    TabClicks clicks;
    TopBarClicks notice_clicks;
    draw_central_panel(app, input, fonts, footer_y - central_start.y - style.ItemSpacing.y,
                       compact ? &top_bar : nullptr, notice_clicks, clicks);
    ImGui::End();
    carry_out(app, notice_clicks);

    end_frame(app, clicks, input);
}
