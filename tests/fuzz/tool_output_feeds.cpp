// What Windows' console tools print: powercfg's answers, the PowerShell probe and the Defender
// list, and DISM's progress while it cleans.
#include <cmath>
#include <string>

#include "clean/clean_run.h"
#include "clean/dism_progress.h"
#include "fuzz/feeds.h"
#include "fuzz/fuzz_input.h"
#include "power/plan_listing.h"
#include "power/power.h"
#include "sim/sim_pc.h"
#include "sysfacts/probe.h"
#include "tweaks/catalog.h"
#include "tweaks/states.h"
#include "tweaks/kinds/defender_exclusion_kind.h"

namespace {

// The tool answers every command line with the input: standard output, and after a "@@" line
// standard error with exit code 1.
void answer_with(const std::string& tool, const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split_parts(data, size);
    CommandOutput out{0, parts[0], ""};
    if (parts.size() > 1) {
        out.exit_code = 1;
        out.stderr_bytes = parts[1];
    }
    sim::set_tool(tool, [out](const std::vector<std::string>&) { return out; });
}

bool is_guid_text(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace

void feed_powercfg_output(const std::uint8_t* data, std::size_t size) {
    answer_with("powercfg", data, size);
    if (std::optional<std::string> active = active_scheme())
        fuzz_check(is_guid_text(*active), "the active plan read is not a lower-case GUID");
    const AcValue minimum = read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN");
    fuzz_check(cpu_runs_full_speed() == (minimum.found && minimum.value == 100), "two readings of one answer differ");
    (void)scheme_listed(BALANCED_SCHEME);
    const Result<std::string> created = duplicate_scheme(ULTIMATE_TEMPLATE);
    if (created.ok())
        fuzz_check(is_guid_text(created.value()), "a new plan's GUID is not a lower-case GUID");
    else
        fuzz_check(!created.error().empty(), "a failed powercfg call gives no reason");

    // The same answer as a whole plan's listing, through the memo of a scan.
    const std::string listing = split_parts(data, size)[0];
    for (const char* setting : {"PROCTHROTTLEMIN", "be337238-0d82-4146-a960-4f3749d470c7"})
        if (const std::optional<std::string> cut = setting_in_listing(listing, "SUB_PROCESSOR", setting))
            fuzz_check(parse_ac_index(*cut).has_value(), "a setting cut out of a listing has no plugged-in index");
    PowercfgMemo memo;
    memo.prefetch({active_scheme_args(), ac_value_args("SUB_PROCESSOR", "PROCTHROTTLEMIN"),
                   ac_value_args("SUB_PROCESSOR", "be337238-0d82-4146-a960-4f3749d470c7")});
    if (std::optional<std::string> active = active_scheme(memo.runner()))
        fuzz_check(is_guid_text(*active), "the active plan read from a listing is not a lower-case GUID");
    (void)read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN", memo.runner());

    // Detection reads the same answers for every power tweak.
    const Backup backup;
    const std::optional<std::string> no_game;
    static const std::vector<Tweak> tweaks = catalog();
    for (const Tweak& tweak : tweaks)
        if (tweak.kind == TweakKind::PowerPlan || tweak.kind == TweakKind::PowerSetting)
            (void)detect_state(tweak, DetectionContext{backup, no_game, false, run_powercfg, std::vector<std::string>{}});
    sim::clear_tool_calls();
}

void feed_probe_output(const std::uint8_t* data, std::size_t size) {
    const std::string stdout_bytes = split_parts(data, size)[0];
    const ProbeFacts facts = parse_probe_output(stdout_bytes);
    for (const auto& [letter, media] : facts.media) {
        fuzz_check(static_cast<unsigned char>(letter) < 0x80, "a drive letter from the probe is not ASCII");
        fuzz_check(media == "SSD" || media == "HDD", "a media type other than SSD or HDD was kept");
    }
    std::vector<DiskInfo> disks(2);
    disks[1].letter = 'D';
    apply_probe_media(disks, facts);

    // The probe as the job runs it, and the Defender exclusion list: both PowerShell's output.
    answer_with("powershell", data, size);
    fuzz_check(run_probe({'C', 'D'}).media == facts.media, "the probe job reads PowerShell's output otherwise than the parser");
    sim::reset_registry();
    for (const std::string& folder : current_exclusions()) {
        fuzz_check(!folder.empty() && is_valid_utf8(folder), "an empty or undecoded Defender exclusion");
        fuzz_check(folder.rfind("N/A", 0) != 0, "Defender's N/A was taken for a folder");
    }
    sim::clear_tool_calls();
}

void feed_dism_output(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses how the output is cut into pieces; DISM's own reads are up to 512 bytes.
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 64;
    const std::vector<std::string> parts = split_parts(size == 0 ? data : data + 1, size == 0 ? 0 : size - 1);
    OutputTail tail;
    for (const std::string& part : parts)
        for (std::size_t at = 0; at < part.size(); at += piece) {
            tail.append(std::string_view(part).substr(at, piece));
            fuzz_check(tail.text().size() <= 400, "the DISM tail buffer grew past 400 bytes");
        }
    fuzz_check(is_valid_utf8(tail.text()), "the DISM tail buffer holds invalid UTF-8");

    // The cleaning run follows DISM with the same tail, as the Clean up tab shows it.
    sim::set_streaming_tool("dism", [&parts](const std::vector<std::string>&,
                                             const std::function<void(std::string_view)>& write) {
        for (const std::string& part : parts)
            write(part);
        return 0u;
    });
    CleanCategory dism;
    dism.kind = CleanKind::ComponentCleanup;
    dism.title = "Windows Update leftovers";
    CleanRunContext context;
    context.free_gib = [](char) { return std::optional<double>(10.0); };
    context.seconds_now = [] { return 0.0; };
    context.progress = [](const CleanProgress& progress) {
        // A fraction from 0 to 1, or the record's "not known" (-1) when no percentage was read.
        fuzz_check(progress.fraction == -1.0 || (progress.fraction >= 0.0 && progress.fraction <= 1.0),
                   "DISM's progress is neither a fraction from 0 to 1 nor not known");
        const std::size_t colon = progress.text.find(": ");
        if (colon != std::string::npos)
            fuzz_check(progress.text.compare(colon + 2, 1, "-") != 0, "DISM's percentage shows as negative");
    };
    (void)run_clean({dism}, context);
    sim::clear_tool_calls();
}
