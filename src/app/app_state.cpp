/*
 * Tells whether a restart is owed, from the tweaks' states, the engine's request and memory
 * integrity.
 */
#include "app/app_state.h"

bool restart_pending(const AppState& app) {
    for (TweakState state : app.tweaks.engine.states)
        if (state == TweakState::PendingRestart)
            return true;
    return app.tweaks.engine.restart_requested || memory_integrity_waits_for_restart(app.pc_facts.readiness);
}
