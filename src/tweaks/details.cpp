/*
 * Finds the operations for the tweak's kind and lets them produce the tooltip lines.
 */
#include "tweaks/details.h"

#include "tweaks/kinds/kind_ops.h"

std::vector<std::string> tweak_details(const Tweak& tweak, const std::optional<std::string>& game_folder,
                                       const ScanReadings& last_scan) {
    return kind_ops(tweak.kind).details(tweak, game_folder, last_scan);
}
