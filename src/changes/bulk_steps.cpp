/*
 * Words a bulk step; bulk_verb brings its own trailing space, step prints unchanged.
 */
#include "changes/bulk_steps.h"

std::string bulk_step_text(CommandKind kind, size_t step, size_t steps, const Tweak& tweak) {
    return command_row(kind).bulk_verb + std::to_string(step) + " of " + std::to_string(steps) + ": " + tweak.title;
}
