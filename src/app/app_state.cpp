#include "app/app_state.h"

#include "tweaks/row_texts.h"

// The Overview's "Waiting for restart" group is made of the same two rules.
bool restart_pending(const AppState& app) {
    return any_waits_for_restart(app.tweaks.engine) || memory_integrity_waits_for_restart(app.pc_facts.readiness);
}
