/*
 * Fills a PcFacts by calling the four readers one after another; the game folder is passed on only
 * for the drives.
 */
#include "sysfacts/scan.h"

#include "sysfacts/adapters.h"
#include "sysfacts/disks.h"
#include "sysfacts/monitor.h"
#include "sysfacts/page_file.h"

PcFacts scan_facts(const std::optional<std::string>& game_folder) {
    PcFacts facts;
    facts.monitor = read_main_monitor();
    facts.gpus = read_gpus();
    facts.page_file_on = read_page_file_on();
    facts.disks = read_disks(drive_candidates(game_folder), game_folder);
    return facts;
}
