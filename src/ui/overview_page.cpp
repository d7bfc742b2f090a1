#include "ui/overview_page.h"

OverviewPage overview_page(const AppState& app, const LiveReadings& live, double now) {
    OverviewPage page;
    const Texts& texts = *app.texts;
    page.texts = app.texts.get();
    const TweakSlice& slice = app.tweaks;
    const ChangeQueue& queue = app.changes;
    page.checking = first_scan_pending(queue);
    if (page.checking) {
        // The PC checks are in already; the tweaks follow when the first scan is done.
        page.subtitle = app.pc_facts.windows_version;
    } else {
        const TweakEngine& engine = slice.engine;
        page.subtitle = overview_subtitle(app.pc_facts.windows_version, engine.first_scan.date, now - engine.scan_time,
                                           texts);
        const bool memory_integrity_waits = memory_integrity_waits_for_restart(app.pc_facts.readiness);
        const TweakCounts counts = count_tweaks(engine, memory_integrity_waits);
        page.tiles = overview_tiles(counts, texts);
        page.bar = overview_bar(counts, texts);
        // While a bulk action runs, the button shows its step (the same job as on the Boost tab).
        page.optimize_rest.label =
            bulk_working_label(queue, CommandKind::ApplyRecommended).value_or(optimize_rest_label(counts.rest, texts)) + "###optimize_rest";
        page.optimize_rest.enabled = counts.rest > 0 && switches_enabled(queue);
        if (counts.rest > 0)
            page.optimize_rest_preview = preview_rows(engine.catalog, slice.previews.apply_recommended);
        page.scan_again = command_button(queue, CommandKind::ScanAgain, texts.text("overview.scan_again"));
        page.restarting_for_update = held_for_update(queue);
        page.switched_back = switched_back_row(slice, queue, app.history, texts);
        for (const SummaryGroup& group : summary_groups(engine, memory_integrity_waits, texts)) {
            OverviewGroup shown{summary_heading(group, texts), group.tone, {}};
            for (const SummaryEntry& entry : group.entries) {
                OverviewEntry row{entry, std::nullopt};
                if (group.can_optimize)
                    row.optimize = optimize_button(queue, entry.index);
                shown.entries.push_back(std::move(row));
            }
            page.groups.push_back(std::move(shown));
        }
    }
    // The drive types come with the probe, which starts after the first scan.
    const bool drive_types_coming = app.pc_facts.probe.in_flight() || !app.pc_facts.probe_facts;
    page.pc_rows = pc_check_rows(app.pc_facts.facts, drive_types_coming, live);
    page.ready_rows = readiness_check_rows(app.pc_facts.readiness, app.game.folder);
    page.startup_count = startup_count_text(app.startup.entries);
    return page;
}
