#include "sysfacts/pc_facts_slice.h"

#include "sysfacts/disks.h"
#include "sysfacts/probe.h"
#include "sysfacts/scan.h"

void scan_pc_facts(PcFactsSlice& slice, const std::optional<std::string>& game_folder) {
    read_pc_facts(slice, game_folder);
    start_probe(slice, game_folder);
}

void read_pc_facts(PcFactsSlice& slice, const std::optional<std::string>& game_folder) {
    slice.facts = scan_facts(game_folder);
}

void start_probe(PcFactsSlice& slice, const std::optional<std::string>& game_folder) {
    // Every candidate letter, also one whose size could not be read.
    std::vector<char> letters = drive_candidates(game_folder);
    (void)slice.probe.start([letters = std::move(letters)](JobReporter&) { return run_probe(letters); });
}

void collect_pc_facts(PcFactsSlice& slice) {
    std::optional<ProbeFacts> result = slice.probe.collect();
    if (!result)
        return;
    apply_probe_media(slice.facts.disks, *result);
    slice.probe_facts = std::move(result);
    // A later probe never overrides what the kernel said, only what it did not.
    apply_hvci_fallback(slice.readiness, slice.probe_facts);
}

void recheck_readiness(PcFactsSlice& slice) {
    store_readiness(slice, check_readiness());
}

void store_readiness(PcFactsSlice& slice, Readiness readiness) {
    apply_hvci_fallback(readiness, slice.probe_facts);
    slice.readiness = readiness;
}
