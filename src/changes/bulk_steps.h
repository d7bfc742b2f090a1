#pragma once
// The step a running bulk action reports, which its buttons show in place of their label.
#include <cstddef>
#include <string>

#include "changes/command.h"
#include "tweaks/catalog.h"

// "Applying 7 of 18: {title}", "Reverting 3 of 9: {title}" or "Switching on 1 of 3: {title}".
std::string bulk_step_text(CommandKind kind, size_t step, size_t steps, const Tweak& tweak);
