#include "crash/user_session.h"

#include "tweaks/bulk.h"

namespace {

// A switch the user can flip to change something this program can put back: one that is off
// (switching it on), or one that this program switched on (switching it off). A tweak that was
// already on before the program is left alone: switching it off on purpose writes the default.
void flip_one_switch(std::mt19937& random, TweakEngine& engine, const std::optional<std::string>& game_folder) {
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
    (void)set_tweak(engine, index, on, game_folder);
}

}  // namespace

void run_session(std::mt19937& random, const std::optional<std::string>& game_folder) {
    TweakEngine engine = load_tweak_engine(game_folder);
    const int actions = std::uniform_int_distribution<int>(2, 8)(random);
    for (int i = 0; i < actions; i++) {
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        if (action < 5)
            flip_one_switch(random, engine, game_folder);
        else if (action < 8)
            (void)apply_recommended(engine, game_folder);
        else
            (void)revert_all(engine, game_folder);
    }
}
