// The per-frame update: the app core's hand-over, top bar, footer, central panel, the clicks.
#include "ui/frame.h"

#include "app/carry_out.h"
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
#include "ui/top_bar_page.h"
#include "ui/widgets.h"

namespace {

void draw_tab_buttons(const TopBarPage& page, const FontSet& fonts, TopBarClicks& clicks) {
    ImGui::PushFont(fonts.size15);
    bool first = true;
    for (const TabButton& tab : page.tabs) {
        const ImVec2 text = ImGui::CalcTextSize(tab.label);
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        same_line_if_fits(text.x + padding.x * 2.0f, first ? 12.0f * fonts.scale : -1.0f);  // a narrow window wraps them
        first = false;
        const ImVec2 size(text.x + padding.x * 2.0f, text.y + padding.y * 2.0f);
        // The label reads on the fill under it: the selected look's own, or a button's while the
        // others are hovered or pressed; the selected tab keeps its look then.
        const Palette& colours = palette();
        const ButtonLook* framed = look_in_use(tab.label, size);
        const Rgb label = tab.selected ? colours.selection_text : framed ? framed->text : colours.text;
        ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.5f, 0.5f));
        ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(label));
        if (tab.selected) {
            ImGui::PushStyleColor(ImGuiCol_HeaderHovered, to_vec4(colours.selection));
            ImGui::PushStyleColor(ImGuiCol_HeaderActive, to_vec4(colours.selection));
        }
        if (ImGui::Selectable(tab.label, tab.selected, 0, size))
            clicks.select = tab.tab;
        ImGui::PopStyleColor(tab.selected ? 3 : 1);
        ImGui::PopStyleVar();
    }
    ImGui::PopFont();
}

void draw_update_row(const UpdateRow& row, const FontSet& fonts, TopBarClicks& clicks) {
    // As high as its button in every state, so that nothing below moves when the button comes or goes.
    ImGui::AlignTextToFramePadding();
    if (row.spinner) {
        draw_spinner();
        ImGui::SameLine();
    }
    if (!row.check_button)
        draw_text(row.text.text, row.text.tone);
    else if (draw_text_then_button(row.text.text, row.text.tone, CHECK_FOR_UPDATES, fonts.scale))
        clicks.check_for_updates = true;
}

TopBarClicks draw_top_bar(const TopBarPage& page, const FontSet& fonts) {
    TopBarClicks clicks;
    const float scale = fonts.scale;
    ImGui::Dummy(ImVec2(0.0f, 4.0f * scale));
    draw_text_strong("ZINTRA BOOST", palette().green, fonts.size20);
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    draw_text(page.version, Tone::Weak);
    draw_tab_buttons(page, fonts, clicks);

    draw_update_row(page.update, fonts, clicks);
    if (page.updated && draw_text_then_button(*page.updated, Tone::Green, "OK", scale))
        clicks.dismiss_updated = true;
    for (const TextPiece& notice : page.notices)
        draw_text_wrapped(notice.text, notice.tone);
    ImGui::Dummy(ImVec2(0.0f, 4.0f * scale));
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
    return FooterLine{FOOTER_NOTE, Tone::Weak};
}

void draw_footer(const FooterLine& line) {
    ImGui::Separator();
    draw_text_wrapped(line.text, line.tone);
}

// Draws the selected tab; what it asks for is carried out after the whole frame is drawn.
void draw_central_panel(AppState& app, const FrameInput& input, const FontSet& fonts, float height,
                        TabClicks& clicks) {
    const float top = ImGui::GetCursorPosY();
    std::optional<BoostPage> boost;
    if (app.selected_tab == Tab::Boost) {
        boost = boost_page(app.tweaks, app.history);
        draw_boost_header(*boost, fonts, clicks.boost.emplace());
    }
    if (app.selected_tab == Tab::StartupApps)
        draw_startup_header(fonts, clicks.startup.emplace());
    // One scroll area per tab, so that each keeps its own scroll position.
    ImGui::PushID(static_cast<int>(app.selected_tab));
    // Flattened: the arrow keys move from the top bar into the tab's widgets and back.
    ImGui::BeginChild("##tab", ImVec2(0.0f, height - (ImGui::GetCursorPosY() - top)), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NavFlattened);
    if (app.selected_tab == Tab::Overview && input.live)
        clicks.overview = draw_overview(overview_page(app, *input.live, input.now), fonts);
    if (boost) {
        if (const std::optional<SettingsPreviewPage> settings = settings_preview_page(app))
            draw_settings_preview(*settings, fonts, *clicks.boost);
        draw_boost_list(*boost, app.tweak_tooltip, fonts, app.jobs.redraw.get(), *clicks.boost);
    }
    if (app.selected_tab == Tab::TheFinals)
        clicks.finals = draw_finals_view(finals_page(app.game, app.pc_facts.readiness, app.tweaks),
                                        app.game.folder_input, fonts);
    if (app.selected_tab == Tab::CleanUp) {
        clicks.cleanup = draw_cleanup_view(cleanup_page(app.cleaner, app.pc_facts.facts.disks), fonts);
        if (cleaning(app.cleaner) && app.jobs.redraw)
            app.jobs.redraw->request_after(0.5);  // the spinner and the minutes move on
    }
    if (app.selected_tab == Tab::StartupApps)
        draw_startup_list(startup_rows(app.startup.entries, app.tweaks), fonts, app.jobs.redraw.get(), *clicks.startup);
    if (app.selected_tab == Tab::History)
        clicks.history = draw_history_view(history_page(app), fonts);
    ImGui::EndChild();
    ImGui::PopID();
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
    // A tab button's tab is drawn in the same frame: the top bar's clicks are carried out before
    // the rest is laid out.
    carry_out(app, draw_top_bar(top_bar_page(app), fonts));
    const FrameInput input = read_frame_input(app);

    // The footer is laid out before the central panel, at the bottom of the window; the central
    // panel then takes the space in between. A line too long for the width wraps: the footer grows
    // upwards.
    const ImGuiStyle& style = ImGui::GetStyle();
    const FooterLine footer = footer_line(app, input.now);
    const float text_height =
        ImGui::CalcTextSize(footer.text.c_str(), nullptr, false, ImGui::GetContentRegionAvail().x).y;
    const float footer_height = text_height + style.ItemSpacing.y + 1.0f;
    const ImVec2 central_start = ImGui::GetCursorPos();
    const float footer_y = ImGui::GetWindowHeight() - style.WindowPadding.y - footer_height;
    ImGui::SetCursorPosY(footer_y);
    draw_footer(footer);
    ImGui::SetCursorPos(central_start);
    TabClicks clicks;
    draw_central_panel(app, input, fonts, footer_y - central_start.y - style.ItemSpacing.y, clicks);
    ImGui::End();

    end_frame(app, clicks, input);
}
