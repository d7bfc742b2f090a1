#include "ui/cleanup_view.h"

#include <cmath>
#include <cstdio>

#include "clean/cleaner_slice.h"
#include "commands/commands.h"
#include "imgui.h"
#include "ui/app_state.h"
#include "ui/fonts.h"
#include "ui/widgets.h"

namespace {

constexpr std::uint64_t KIB = 1024;
constexpr std::uint64_t MIB = 1024 * KIB;
constexpr std::uint64_t GIB = 1024 * MIB;

void space(float points, float scale) {
    ImGui::Dummy(ImVec2(0.0f, points * scale - ImGui::GetStyle().ItemSpacing.y));
}

// Small weak text, wrapped at `wrap_at` (0: the window's right edge).
void draw_small_note(const std::string& text, const FontSet& fonts, float wrap_at = 0.0f) {
    ImGui::PushFont(fonts.size12);
    draw_text_wrapped(text, Tone::Weak, wrap_at);
    ImGui::PopFont();
}

// One category inside its frame: checkbox and title, the size on the right, the description below.
void draw_category_row(CleanerSlice& slice, size_t index, bool enabled, const FontSet& fonts) {
    const CleanCategory& category = slice.categories[index];
    const float scale = fonts.scale;
    const float margin = 6.0f * scale;
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    space(6.0f, scale);
    ImGui::Indent(margin);
    const float inner_right = ImGui::GetCursorPosX() + width - 2.0f * margin;

    bool selected = slice.selected[index];
    ImGui::BeginDisabled(!enabled);
    if (ImGui::Checkbox(category.title.c_str(), &selected) && enabled)
        slice.selected[index] = selected;
    ImGui::EndDisabled();
    std::optional<Measurement> measured;
    if (slice.measurement && index < slice.measurement->size())
        measured = (*slice.measurement)[index];
    const std::string size = row_size_text(measured, measuring(slice));
    if (!size.empty()) {
        ImGui::SameLine(inner_right - ImGui::CalcTextSize(size.c_str()).x);
        draw_text(size, Tone::Blue);
    }
    draw_small_note(category.description, fonts, inner_right);

    ImGui::Unindent(margin);
    space(6.0f, scale);
    const ImVec2 bottom_right(top_left.x + width, ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y);
    ImGui::GetWindowDrawList()->AddRect(top_left, bottom_right, ImGui::GetColorU32(ImGuiCol_Border), 4.0f * scale, 0,
                                        1.0f);
}

void draw_progress(const CleanerSlice& slice, const FontSet& fonts) {
    const float scale = fonts.scale;
    const JobProgress progress = slice.run.progress();
    draw_spinner();
    ImGui::SameLine();
    draw_text("Cleaning: " + progress.text);
    if (slow_step(progress.text)) {
        if (progress.fraction >= 0.0)  // DISM's own percentage
            ImGui::ProgressBar(static_cast<float>(progress.fraction), ImVec2(320.0f * scale, 0.0f));
        draw_small_note(SLOW_ON_PURPOSE, fonts);
    }
}

void draw_report(const CleanerSlice& slice, const FontSet& fonts) {
    space(6.0f, fonts.scale);
    draw_text_strong(freed_total_text(slice.report), GREEN, fonts.size16);
    for (const CleanReport& line : slice.report) {
        draw_text(report_line(line));
        if (line.error && !line.error->empty())
            draw_text_wrapped(*line.error, Tone::Amber);
    }
}

}  // namespace

std::string size_text(std::uint64_t bytes) {
    if (bytes < MIB)
        return std::to_string(std::llround(static_cast<double>(bytes) / KIB)) + " KB";
    if (bytes < GIB)
        return std::to_string(std::llround(static_cast<double>(bytes) / MIB)) + " MB";
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f GB", static_cast<double>(bytes) / GIB);
    return text;
}

std::string row_size_text(const std::optional<Measurement>& measurement, bool measuring) {
    if (!measurement)
        return measuring ? "measuring..." : "";
    if (!measurement->bytes)
        return "size measured by Windows while cleaning";
    return size_text(*measurement->bytes) + " (" + std::to_string(measurement->files) + " files)";
}

std::uint64_t selected_total(const std::vector<bool>& selected,
                             const std::optional<std::vector<Measurement>>& measurement) {
    std::uint64_t total = 0;
    if (!measurement)
        return total;
    for (size_t i = 0; i < selected.size() && i < measurement->size(); i++)
        if (selected[i] && (*measurement)[i].bytes)
            total += *(*measurement)[i].bytes;
    return total;
}

std::string clean_button_label(std::uint64_t total) {
    return "Clean selected (" + size_text(total) + " + Windows Update)";
}

std::string freed_total_text(const std::vector<CleanReport>& report) {
    std::uint64_t freed = 0;
    for (const CleanReport& line : report)
        freed += line.freed.value_or(0);
    return "Freed " + size_text(freed);
}

std::string report_line(const CleanReport& line) {
    std::string text = line.freed ? line.title + ": " + size_text(*line.freed) : line.title;
    if (line.in_use > 0)
        text += ", " + std::to_string(line.in_use) + " files in use were left alone";
    return text;
}

bool slow_step(const std::string& current) {
    return current.rfind("Old Windows Update", 0) == 0;
}

std::string windows_drive_text(char letter, double free_gib, double total_gib) {
    return std::string("Windows drive ") + letter + ": " + std::to_string(std::llround(free_gib)) + " GB free of " +
           std::to_string(std::llround(total_gib)) + " GB";
}

CleanupControls cleanup_controls(const CleanerSlice& slice) {
    const bool idle = !cleaning(slice);
    bool any = false;
    for (bool on : slice.selected)
        any = any || on;
    return CleanupControls{idle, idle && any && !slice.run.held_for_update(), idle && !measuring(slice)};
}

CleanupActions draw_cleanup_view(CleanerSlice& slice, const CleanupInputs& inputs) {
    const FontSet& fonts = *inputs.fonts;
    CleanupActions actions;
    const CleanupControls controls = cleanup_controls(slice);

    draw_text_strong("Clean up", GREEN, fonts.size20);
    draw_text_wrapped(CLEANUP_INTRO);
    draw_small_note(CLEANUP_NEVER_TOUCHED, fonts);
    if (inputs.windows_drive)
        draw_text(*inputs.windows_drive, Tone::Weak);
    space(6.0f, fonts.scale);

    for (size_t i = 0; i < slice.categories.size(); i++) {
        ImGui::PushID(static_cast<int>(i));
        draw_category_row(slice, i, controls.checkboxes, fonts);
        ImGui::PopID();
    }
    space(6.0f, fonts.scale);

    if (!slice.confirm) {
        const std::string label = clean_button_label(selected_total(slice.selected, slice.measurement));
        if (push_button(label, fonts.scale, controls.clean, true))
            slice.confirm = true;
    } else {
        draw_text(CLEAN_CONFIRM_QUESTION, Tone::Amber);
        ImGui::SameLine();
        if (push_button(CLEAN_YES, fonts.scale, !slice.run.held_for_update())) {
            slice.confirm = false;
            actions.start_clean = true;
        }
        ImGui::SameLine();
        if (push_button(CLEAN_CANCEL, fonts.scale))
            slice.confirm = false;
    }
    ImGui::SameLine();
    if (push_button(MEASURE_AGAIN, fonts.scale, controls.measure_again))
        (void)start_measure(slice);
    ImGui::SameLine();
    actions.open_storage = push_button(OPEN_STORAGE_SETTINGS, fonts.scale);
    if (slice.run.held_for_update()) {
        ImGui::SameLine();
        draw_text(RESTARTING_FOR_UPDATE, Tone::Weak);
    }

    if (cleaning(slice)) {
        draw_progress(slice, fonts);
        if (slice.redraw)
            slice.redraw->request_after(0.5);  // the spinner and the minutes move on
    }
    if (!slice.report.empty())
        draw_report(slice, fonts);
    return actions;
}

void draw_cleanup_tab(AppState& app) {
    CleanupInputs inputs;
    inputs.fonts = app.fonts;
    const CleanupActions actions = draw_cleanup_view(app.cleaner, inputs);
    if (actions.start_clean)
        report_not_started(app, start_clean(app.cleaner, drive_free_gib), "");
    if (actions.open_storage)
        shell_open(STORAGE_SETTINGS_URI);
}
