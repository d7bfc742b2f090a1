/*
 * Runs the chosen cleaning categories one after another and reports for each what was freed and
 * what went wrong. Every category is handled by its kind: folders are walked and deleted, the
 * delivery cache is cleared through PowerShell, and the component store through DISM. A failure is
 * written into that category's report and the run goes on. The caller puts the list in order with
 * `clean_order` first, since the run itself keeps the order it is given.
 */
#include "clean/clean_run.h"

#include <algorithm>

#include "clean/dism_progress.h"
#include "clean/measure.h"
#include "clean/walk.h"
#include "commands/tool_calls.h"
#include "platform/environment.h"
#include "text/unicode.h"

std::vector<CleanCategory> clean_order(const std::vector<CleanCategory>& selected) {
    std::vector<CleanCategory> order = selected;
    std::stable_sort(order.begin(), order.end(), [](const CleanCategory& a, const CleanCategory& b) {
        // True only when `b` alone is the component cleanup, which moves it to the end. The stable
        // sort keeps the rest as they were: folders, DISM, cache becomes folders, cache, DISM.
        return a.kind != CleanKind::ComponentCleanup && b.kind == CleanKind::ComponentCleanup;
    });
    return order;
}

namespace {

// DISM reads in pieces of this size; its tail buffer never holds more than about 400 bytes.
constexpr std::size_t DISM_CHUNK = 512;

void clean_folders(const CleanCategory& category, CleanReport& report) {
    WalkResult sum;
    for (const std::string& folder : category.folders)
        sum += walk_folder(folder, walk_rules(category), WalkMode::Delete);
    report.freed = sum.bytes;
    report.in_use = sum.in_use;
}

void clear_delivery_cache(const CleanCategory& category, CleanReport& report) {
    // The command's output is not used for the amount; the cache is measured before and after
    // instead.
    const std::optional<std::uint64_t> before = measure_category(category).bytes;
    const Result<CommandOutput> run = run_command("powershell", powershell_args(DELIVERY_CACHE_SCRIPT));
    if (!run.ok()) {
        report.error = run.error();
    } else {
        const std::string errors = trim_text(utf8_lossy(run.value().stderr_bytes));
        // Error text counts as a failure even with exit code 0, as PowerShell can end that way
        // after an error. A bad exit code without any text is reported as "failed".
        if (run.value().exit_code != 0 || !errors.empty())
            report.error = errors.empty() ? std::string("failed") : first_line(errors);
    }
    // Measured after a failure too: the command may have cleared part of the cache.
    const std::optional<std::uint64_t> after = measure_category(category).bytes;
    // Windows may refill the cache meanwhile. If it grew from 900 to 1000 bytes the result is 0,
    // where the unsigned subtraction would wrap to a huge number.
    report.freed = before && after ? std::optional<std::uint64_t>(*after > *before ? 0 : *before - *after) : std::nullopt;
}

char system_drive_letter() {
    const std::optional<std::string> drive = environment_variable("SystemDrive");
    return drive && !drive->empty() ? (*drive)[0] : 'C';
}

void component_cleanup(const CleanCategory& category, const CleanRunContext& context, int done, int total,
                       CleanReport& report) {
    const char drive = system_drive_letter();
    // Freed space is the difference in the system drive's free space, so whatever else writes to
    // that drive during the run counts too.
    const std::optional<double> before = context.free_gib(drive);
    const double started = context.seconds_now();
    OutputTail tail;
    const Result<std::uint32_t> run = run_command_streaming(
        "dism", {"/Online", "/Cleanup-Image", "/StartComponentCleanup", "/NoRestart"}, DISM_CHUNK,
        [&](std::string_view chunk) {
            tail.append(chunk);
            // Searches the collected tail, not the chunk alone, because a percentage can be split
            // between two reads.
            const std::optional<double> percentage = last_percentage(tail.text());
            const double elapsed = context.seconds_now() - started;
            // Full minutes only, so 150 seconds show as 2. A clock that has not advanced gives 0.
            const std::uint64_t minutes = elapsed > 0 ? static_cast<std::uint64_t>(elapsed / 60.0) : 0;
            std::optional<double> fraction;
            // Turns 45 percent into 0.45. Without a percentage the fraction stays empty, and the
            // progress shows no known share.
            if (percentage)
                fraction = std::clamp(*percentage / 100.0, 0.0, 1.0);
            context.progress(category.title + ": " + dism_progress_text(percentage, minutes), fraction, done, total);
        });
    if (!run.ok())
        report.error = run.error();
    else if (run.value() != 0)
        report.error = dism_exit_text(run.value());
    // Read after a failed run too, which may still have freed something.
    const std::optional<double> after = context.free_gib(drive);
    // Without both readings the space freed is unknown; a missing one is not a drive without space.
    report.freed = before && after ? std::optional<std::uint64_t>(freed_bytes(*before, *after)) : std::nullopt;
}

}  // namespace

std::vector<CleanReport> run_clean(const std::vector<CleanCategory>& categories, const CleanRunContext& context) {
    std::vector<CleanReport> reports;
    const int total = static_cast<int>(categories.size());
    for (const CleanCategory& category : categories) {
        // The number of finished categories, taken before this one is added: 2 while the third one
        // runs.
        const int done = static_cast<int>(reports.size());
        context.progress(category.title, std::nullopt, done, total);
        CleanReport report;
        report.title = category.title;
        switch (category.kind) {
        case CleanKind::Folders:
            clean_folders(category, report);
            break;
        case CleanKind::DeliveryCache:
            clear_delivery_cache(category, report);
            break;
        case CleanKind::ComponentCleanup:
            component_cleanup(category, context, done, total, report);
            break;
        }
        reports.push_back(std::move(report));
    }
    return reports;
}
