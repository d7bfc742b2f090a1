/*
 * Draws the tab from a finished CleanupPage and reports what was clicked, without changing the
 * page or starting any work. draw_cleanup_view creates the clicks and fills in the toggled
 * category; draw_cleanup_actions writes the button clicks into a struct handed to it, so one
 * struct can gather both. A click therefore shows on screen only once the caller has acted on it
 * and drawn a newly computed page.
 */
#include "ui/cleanup_view.h"

#include <cstdio>

#include "core/job.h"
#include "app/status.h"
#include "imgui.h"
#include "ui/fonts.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

namespace {

constexpr float FRAME_MARGIN = 6.0f;

// One category inside its frame: checkbox and title, the size on the right, the description below.
// True when its checkbox was clicked.
bool draw_category_row(const CleanupRow& row, bool enabled, const FontSet& fonts) {
    GroupFrame frame(FRAME_MARGIN, fonts.scale);
    // The check box flips this copy, since the page is read-only. The row shows the new state when
    // a later page carries it.
    bool selected = row.selected;
    ImGui::BeginDisabled(!enabled);
    const bool clicked = check_box(row.title.c_str(), &selected, fonts.scale) && enabled;
    // Disabling ends here, so the size and the description keep their normal look while the check
    // box is greyed.
    ImGui::EndDisabled();
    if (!row.size.empty()) {
        // Starts the size its own width before the right edge, so that it ends there: with an edge
        // at 500 and a text 80 wide it starts at 420.
        ImGui::SameLine(frame.wrap_at() - ImGui::CalcTextSize(row.size.c_str()).x);
        draw_text(row.size, Tone::Blue);
    }
    draw_text_wrapped(row.description, Tone::Weak, frame.wrap_at(), fonts.size12);
    return clicked;
}

void draw_actions(const CleanupPage& page, const FontSet& fonts, CleanupClicks& clicks) {
    // Either the clean button or the question with its two answers is drawn, so the clicks of the
    // other form keep their defaults.
    if (!page.confirm) {
        clicks.clean = push_button(page.clean_label, fonts.scale, page.controls.clean, true);
    } else {
        ImGui::AlignTextToFramePadding();
        draw_text_wrapped(page.texts->text("cleanup.confirm"), Tone::Amber);
        // An update's waiting restart blocks the yes even when the question is already open;
        // cancel still works.
        clicks.yes = push_button_beside(page.texts->text("cleanup.yes"), fonts.scale, !page.held_for_update);
        clicks.cancel = push_button_beside(page.texts->text("cleanup.cancel"), fonts.scale);
    }
    clicks.measure_again = push_button_beside(page.texts->text("cleanup.measure_again"), fonts.scale, page.controls.measure_again);
    clicks.open_storage = push_button_beside(page.texts->text("cleanup.open_storage"), fonts.scale);
    if (page.held_for_update)
        draw_text_beside(RESTARTING_FOR_UPDATE, Tone::Weak);
}

void draw_progress(const CleanupProgress& progress, const Texts& texts, const FontSet& fonts) {
    draw_spinner();
    ImGui::SameLine();
    draw_text(progress.line);
    // The empty overlay text stops ImGui from printing its own percentage inside the bar.
    if (progress.fraction) {
        // Its percentage beside it, on the window's background, where it reads.
        ImGui::ProgressBar(*progress.fraction, ImVec2(320.0f * fonts.scale, 0.0f), "");
        // Room for "100%" and its terminator. The fraction runs from 0 to 1 and is rounded for
        // display: 0.426 gives "43%".
        char percent[8];
        std::snprintf(percent, sizeof percent, "%.0f%%", *progress.fraction * 100.0f);
        draw_text_beside(percent);
    }
    if (progress.slow_note)
        draw_text_wrapped(texts.text("cleanup.slow_on_purpose"), Tone::Weak, 0.0f, fonts.size12);
}

void draw_report(const CleanupPage& page, const FontSet& fonts) {
    vertical_space(6.0f, fonts.scale);
    draw_text_strong(page.freed, palette().green, fonts.size16);
    for (const CleanupReportLine& line : page.report) {
        draw_text(line.text);
        if (!line.error.empty())
            draw_text_wrapped(line.error, Tone::Amber);
    }
}

}  // namespace

CleanupClicks draw_cleanup_view(const CleanupPage& page, const FontSet& fonts) {
    CleanupClicks clicks;
    draw_heading(page.texts->text("cleanup.title"), fonts.size20);
    draw_text_wrapped(page.texts->text("cleanup.intro"));
    draw_text_wrapped(page.texts->text("cleanup.never_touched"), Tone::Weak, 0.0f, fonts.size12);
    if (page.windows_drive)
        draw_text(*page.windows_drive, Tone::Weak);
    vertical_space(6.0f, fonts.scale);

    for (size_t i = 0; i < page.rows.size(); i++) {
        // Gives each row its own id scope, so equal titles would not clash in ImGui. Each push
        // needs its pop before the next row.
        ImGui::PushID(static_cast<int>(i));
        if (draw_category_row(page.rows[i], page.controls.checkboxes, fonts))
            clicks.toggled = i;
        ImGui::PopID();
    }
    if (!page.report.empty())
        draw_report(page, fonts);
    return clicks;
}

void draw_cleanup_actions(const CleanupPage& page, const FontSet& fonts, CleanupClicks& clicks) {
    vertical_space(6.0f, fonts.scale);
    draw_actions(page, fonts, clicks);
    if (page.progress)
        draw_progress(*page.progress, *page.texts, fonts);
}
