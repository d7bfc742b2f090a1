#pragma once
// The system-facts slice of the application state: the last scan, the Windows version text, the
// anti-cheat readiness, the last probe result and the probe job.
#include <optional>
#include <string>

#include "core/job.h"
#include "sysfacts/readiness.h"
#include "sysfacts/pc_facts.h"

struct PcFactsSlice {
    explicit PcFactsSlice(const JobContext& jobs) : probe(RestartRule::Ignores, jobs) {}

    PcFacts facts;
    std::string windows_version;             // read once at start
    Readiness readiness;                     // the kernel's answers, the probe's filling in a gap
    std::optional<ProbeFacts> probe_facts;   // the last probe result taken; absent until the first
    Job<ProbeFacts> probe;                   // running() until the frame has taken its result
};

// Replaces the scanned facts and starts the probe for the scanned drive letters, unless a probe is
// still running (that one then reports for the letters it was given).
void scan_pc_facts(PcFactsSlice& slice, const std::optional<std::string>& game_folder);
// Its two halves: the facts that need no process, and the probe.
void read_pc_facts(PcFactsSlice& slice, const std::optional<std::string>& game_folder);
void start_probe(PcFactsSlice& slice, const std::optional<std::string>& game_folder);

// The frame's hand-over: a finished probe's drive types go to the current disks and its result
// becomes `probe_facts`.
void collect_pc_facts(PcFactsSlice& slice);

// Reads the anti-cheat readiness again (see store_readiness).
void recheck_readiness(PcFactsSlice& slice);

// Holds a new readiness reading. Where the kernel gave no answer on Memory Integrity, the probe's
// answer fills it in, now or when the probe reports: the one path by which it gets there.
void store_readiness(PcFactsSlice& slice, Readiness readiness);
