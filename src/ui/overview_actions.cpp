// The Overview's clicks, carried out by the frame after the page was drawn.
#include "commands/commands.h"
#include "ui/app_state.h"
#include "ui/overview_view.h"
#include "ui/tweak_actions.h"

void act_on_overview_clicks(AppState& app, const OverviewClicks& clicks) {
    if (clicks.optimize_rest)
        start_bulk_action(app, BulkKind::ApplyRecommended);
    if (clicks.scan_again)
        scan_again(app);
    if (clicks.optimize)
        switch_tweak(app, *clicks.optimize, true);
    if (clicks.open != CheckAction::None)
        shell_open(check_action_target(clicks.open));
    if (clicks.manage_startup)
        app.selected_tab = Tab::StartupApps;  // only the tab button reloads the list
}
