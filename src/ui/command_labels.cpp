/*
 * Derives button texts and enabled states from the change queue on each call and keeps no state of
 * its own.
 */
#include "ui/command_labels.h"

CommandButton command_button(const ChangeQueue& queue, CommandKind kind, const std::string& label) {
    const bool working = command_working(queue, kind);
    // ImGui takes the id from "###" on, so "Scanning...###Scan" and "Scan###Scan" are the same
    // button.
    return CommandButton{(working ? command_row(kind).working : label) + "###" + label, !working};
}

std::optional<std::string> bulk_working_label(const ChangeQueue& queue, CommandKind kind) {
    // The wait is tested first, so it takes precedence over the step text.
    if (waits_for_restore_point(queue, kind))
        return std::string(WAITING_FOR_RESTORE_POINT);
    return bulk_step(queue, kind);
}

CommandButton optimize_button(const ChangeQueue& queue, size_t index) {
    const bool working = switching_tweak(queue) == index;
    const char* label = !working ? "Optimize" : waits_for_restore_point(queue, CommandKind::Switch) ? WAITING_FOR_RESTORE_POINT : "Optimizing...";
    return CommandButton{std::string(label) + "###optimize", switches_enabled(queue)};
}
