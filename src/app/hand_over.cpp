#include "app/hand_over.h"

#include "app/engine_actions.h"
#include "app/history_actions.h"

FinishedJobs collect_job_results(AppState& app) {
    FinishedJobs finished;
    if (app.jobs.redraw && needs_timed_redraw(app.updater.status->get()))
        app.jobs.redraw->request_after(1.0);
    if (std::optional<EngineResult> command = collect_tweak_jobs(app))
        finished.commands.push_back(std::move(*command));
    collect_pc_facts(app.pc_facts);
    start_due_previews(app);  // a probe taken just now lets them start in this frame
    if (collect_cleaner_results(app.cleaner)) {
        finished.cleaning = true;
        record_history(app, {cleaning_event(app, app.cleaner.report)});
        if (app.reads_pc_facts)  // a run without a window that shows no facts reads none
            scan_pc_facts(app.pc_facts, app.game.folder);  // brings the drives' free space up to date
    }
    return finished;
}
