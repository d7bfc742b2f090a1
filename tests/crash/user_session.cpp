#include "crash/user_session.h"

#include "app/app_start.h"
#include "app/engine_actions.h"
#include "app/headless.h"

namespace {

// A switch the user can flip to change something this program can put back: one that is off
// (switching it on), or one that this program switched on (switching it off). A tweak that was
// already on before the program is left alone: switching it off on purpose writes the default.
void flip_one_switch(std::mt19937& random, AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    std::vector<std::pair<size_t, bool>> choices;
    for (size_t i = 0; i < engine.catalog.size(); i++) {
        if (applied_by_us(engine.backup, engine.catalog[i].id))
            choices.emplace_back(i, false);
        else if (engine.states[i] == TweakState::Off)
            choices.emplace_back(i, true);
    }
    if (choices.empty())
        return;
    const auto [index, on] = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
    switch_tweak(app, index, on);
}

}  // namespace

// The session runs the program's own path: the app core's commands on the engine job, taken by the
// frame's hand-over, so that what a kill leaves of backup.json and history.jsonl is the program's.
void run_session(std::mt19937& random, const std::optional<std::string>& game_folder) {
    JobWaker waker;
    const CreationContext context{{}, waker.signal(), false, false};
    AppState app = create_app_state(context);
    app.game.folder = game_folder;  // where the trial put the game, as its fresh start uses it
    start_background_readings(app, context);
    settle(app, waker, [&app] { return !engine_busy(app); });
    const int actions = std::uniform_int_distribution<int>(2, 8)(random);
    for (int i = 0; i < actions; i++) {
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        if (action < 5)
            flip_one_switch(random, app);
        else if (action < 8)
            start_bulk_action(app, CommandKind::ApplyRecommended);
        else
            start_bulk_action(app, CommandKind::RevertAll);
        settle(app, waker, [&app] { return !engine_busy(app); });
    }
}
