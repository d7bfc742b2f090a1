#include "ui/command_labels.h"

namespace {

const char* working_text(CommandKind kind) {
    switch (kind) {
    case CommandKind::ScanAgain: return "Scanning...";
    case CommandKind::UseFolder: return "Saving folder...";
    case CommandKind::SearchAgain: return "Searching...";
    case CommandKind::CheckAgain: return "Checking...";
    case CommandKind::FirstScan: return CHECKING_SETTINGS;
    case CommandKind::Switch:
    case CommandKind::ApplyRecommended:
    case CommandKind::RevertAll:
    case CommandKind::SwitchOnAgain:
    case CommandKind::StartupSwitch:
    case CommandKind::ApplyListed: break;  // these show their own progress
    case CommandKind::PreviewListed: break;  // no button asks for it
    case CommandKind::RestorePoint: return "Creating restore point...";
    }
    return "Working...";
}

}  // namespace

CommandButton command_button(const ChangeQueue& queue, CommandKind kind, const std::string& label) {
    const bool working = command_working(queue, kind);
    return CommandButton{(working ? working_text(kind) : label) + "###" + label, !working};
}

std::optional<std::string> bulk_working_label(const ChangeQueue& queue, CommandKind kind) {
    if (waits_for_restore_point(queue, kind))
        return std::string(WAITING_FOR_RESTORE_POINT);
    return bulk_step(queue, kind);
}

CommandButton optimize_button(const ChangeQueue& queue, size_t index) {
    const bool working = switching_tweak(queue) == index;
    const char* label = !working ? "Optimize" : waits_for_restore_point(queue, CommandKind::Switch) ? WAITING_FOR_RESTORE_POINT : "Optimizing...";
    return CommandButton{std::string(label) + "###optimize", switches_enabled(queue)};
}
