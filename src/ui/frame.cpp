// The per-frame update: job hand-over, top bar, footer, central panel, status expiry.
#include "app_info.h"
#include "imgui.h"
#include "platform/clock.h"
#include "ui/app_state.h"
#include "ui/boost_view.h"
#include "ui/tab_clicks.h"
#include "ui/top_bar_model.h"
#include "ui/tweak_actions.h"
#include "ui/widgets.h"

namespace {

// Each slice hands over what its finished jobs left; outcomes go to the status line.
void collect_job_results(AppState& app) {
    collect_tweak_jobs(app);
    collect_pc_facts(app.pc_facts);
    if (collect_cleaner_results(app.cleaner))
        rescan_pc_facts_after_clean(app);
}

void draw_tab_buttons(AppState& app) {
    ImGui::PushFont(app.fonts->size15);
    bool first = true;
    for (Tab tab : ALL_TABS) {
        ImGui::SameLine(0.0f, first ? 12.0f * app.fonts->scale : -1.0f);
        first = false;
        const char* label = tab_label(tab);
        const ImVec2 text = ImGui::CalcTextSize(label);
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.5f, 0.5f));
        const bool clicked = ImGui::Selectable(label, app.selected_tab == tab, 0,
                                               ImVec2(text.x + padding.x * 2.0f, text.y + padding.y * 2.0f));
        ImGui::PopStyleVar();
        if (clicked)
            select_tab(app, tab);
    }
    ImGui::PopFont();
}

void draw_update_row(AppState& app) {
    const UpdateRow row = update_row(app.updater.status->get(), app.jobs.busy->is_set());
    // As high as its button in every state, so that nothing below moves when the button comes or goes.
    ImGui::AlignTextToFramePadding();
    if (row.spinner) {
        draw_spinner();
        ImGui::SameLine();
    }
    if (!row.check_button)
        draw_text(row.text.text, row.text.tone);
    else if (draw_text_then_button(row.text.text, row.text.tone, CHECK_FOR_UPDATES, app.fonts->scale))
        request_update_check(app.updater);
}

void draw_top_bar(AppState& app) {
    const float scale = app.fonts->scale;
    ImGui::Dummy(ImVec2(0.0f, 4.0f * scale));
    draw_text_strong("ZINTRA BOOST", GREEN, app.fonts->size20);
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    draw_text(std::string("v") + APP_VERSION, Tone::Weak);
    draw_tab_buttons(app);

    draw_update_row(app);
    if (app.just_updated && draw_text_then_button(updated_notice(), Tone::Green, "OK", scale))
        app.just_updated = false;
    for (const TextPiece& notice : top_bar_notices(app))
        draw_text_wrapped(notice.text, notice.tone);
    ImGui::Dummy(ImVec2(0.0f, 4.0f * scale));
    ImGui::Separator();
}

void draw_footer(const AppState& app, double now) {
    ImGui::Separator();
    if (const StatusLine* status = visible_status(app.status, now))
        draw_text(status->text, status->ok ? Tone::Green : Tone::Red);
    else
        draw_text(FOOTER_NOTE, Tone::Weak);
}

// Draws the selected tab; what it asks for is carried out after the whole frame is drawn.
TabClicks draw_central_panel(AppState& app, float height) {
    TabClicks clicks;
    const float top = ImGui::GetCursorPosY();
    std::optional<BoostPage> boost;
    if (app.selected_tab == Tab::Boost) {
        boost = boost_page(app.tweaks);
        draw_boost_header(*boost, *app.fonts, clicks.boost.emplace());
    }
    if (app.selected_tab == Tab::StartupApps)
        draw_startup_header(*app.fonts, clicks.startup.emplace());
    // One scroll area per tab, so that each keeps its own scroll position.
    ImGui::PushID(static_cast<int>(app.selected_tab));
    // Flattened: the arrow keys move from the top bar into the tab's widgets and back.
    ImGui::BeginChild("##tab", ImVec2(0.0f, height - (ImGui::GetCursorPosY() - top)), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NavFlattened);
    if (app.selected_tab == Tab::Overview)
        clicks.overview = draw_overview(app, read_live_readings(), monotonic_seconds());  // the live facts are read fresh each frame
    if (boost)
        draw_boost_list(*boost, app.tweak_tooltip, *app.fonts, app.jobs.redraw.get(), *clicks.boost);
    if (app.selected_tab == Tab::TheFinals)
        clicks.finals = draw_finals_view(finals_page(app.game, app.pc_facts.readiness, app.tweaks),
                                        app.game.folder_input, *app.fonts);
    if (app.selected_tab == Tab::CleanUp) {
        clicks.cleanup = draw_cleanup_view(cleanup_page(app.cleaner, app.pc_facts.facts.disks), *app.fonts);
        if (cleaning(app.cleaner))
            app.jobs.redraw->request_after(0.5);  // the spinner and the minutes move on
    }
    if (app.selected_tab == Tab::StartupApps)
        draw_startup_list(startup_rows(app.startup.entries), *app.fonts, app.jobs.redraw.get(), *clicks.startup);
    ImGui::EndChild();
    ImGui::PopID();
    return clicks;
}

void expire_status(AppState& app, double now) {
    if (!app.status)
        return;
    const double age = now - app.status->shown_at;
    if (age >= STATUS_SECONDS)
        app.status.reset();
    else
        app.jobs.redraw->request_after(STATUS_SECONDS - age);
}

}  // namespace

void update(AppState& app) {
    const double now = monotonic_seconds();

    if (needs_timed_redraw(app.updater.status->get()))
        app.jobs.redraw->request_after(1.0);
    collect_job_results(app);

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    const ImGuiWindowFlags root_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::Begin("##root", nullptr, root_flags);
    draw_top_bar(app);

    // The footer is laid out before the central panel, at the bottom of the window; the central
    // panel then takes the space in between.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float footer_height = ImGui::GetTextLineHeight() + style.ItemSpacing.y + 1.0f;
    const ImVec2 central_start = ImGui::GetCursorPos();
    const float footer_y = ImGui::GetWindowHeight() - style.WindowPadding.y - footer_height;
    ImGui::SetCursorPosY(footer_y);
    draw_footer(app, now);
    ImGui::SetCursorPos(central_start);
    const TabClicks clicks = draw_central_panel(app, footer_y - central_start.y - style.ItemSpacing.y);
    ImGui::End();
    carry_out(app, clicks);

    expire_status(app, now);
}
