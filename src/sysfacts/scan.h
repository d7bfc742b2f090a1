#pragma once
// One scan of the PC facts: monitor, adapters, page file and drives.
#include <optional>
#include <string>

#include "sysfacts/pc_facts.h"

// Runs on the window's thread: up to 5002 display-mode queries, a few dozen registry reads and two
// disk queries. The drives' media texts are empty until a probe reports.
PcFacts scan_facts(const std::optional<std::string>& game_folder);
