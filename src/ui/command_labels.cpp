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
    case CommandKind::SwitchOnAgain: break;  // these show their own progress
    }
    return "Working...";
}

}  // namespace

CommandButton command_button(const TweakSlice& slice, CommandKind kind, const std::string& label) {
    const bool working = command_working(slice, kind);
    return CommandButton{(working ? working_text(kind) : label) + "###" + label, !working};
}

CommandButton optimize_button(const TweakSlice& slice, size_t index) {
    const bool working = switching_tweak(slice) == index;
    return CommandButton{std::string(working ? "Optimizing..." : "Optimize") + "###optimize", switches_enabled(slice)};
}
