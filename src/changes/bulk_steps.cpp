#include "changes/bulk_steps.h"

namespace {

const char* bulk_verb(CommandKind kind) {
    switch (kind) {
    case CommandKind::ApplyRecommended: return "Applying ";
    case CommandKind::SwitchOnAgain: return "Switching on ";
    case CommandKind::ApplyListed: return "Applying ";
    default: return "Reverting ";
    }
}

}  // namespace

std::string bulk_step_text(CommandKind kind, size_t step, size_t steps, const Tweak& tweak) {
    return bulk_verb(kind) + std::to_string(step) + " of " + std::to_string(steps) + ": " + tweak.title;
}
