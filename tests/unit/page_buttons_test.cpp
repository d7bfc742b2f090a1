// What each button of the pages says and whether it takes a click, from the page models, for the
// states the engine's job can be in: a command running or waiting, the first scan still reading,
// nothing left to switch on, a tweak this PC cannot have.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "ui/boost_page.h"
#include "ui/finals_page.h"
#include "ui/overview_page.h"

namespace {

class PageButtons : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    }
    void TearDown() override { sim::reset(); }
    AppState make_app() { return make_test_app(ui_, std::make_shared<RedrawSignal>()); }

    // The label as drawn, without its "###" id.
    static std::string shown(const std::string& label) { return label.substr(0, label.find("###")); }

    HeadlessUi ui_;
};

const BoostRow* row_of(const BoostPage& page, const std::string& id) {
    for (const BoostGroup& group : page.groups)
        for (const BoostRow& row : group.rows)
            if (row.id == id)
                return &row;
    return nullptr;
}

}  // namespace

// Each game-folder button says what it does while its own command runs or waits, and takes no
// second click meanwhile; the other two stay as they are.
TEST_F(PageButtons, EachGameFolderButtonShowsItsOwnWorkingLabel) {
    AppState app = make_app();
    const struct {
        CommandKind kind;
        const char* working;
    } cases[] = {
        {CommandKind::UseFolder, "Saving folder..."},
        {CommandKind::SearchAgain, "Searching..."},
        {CommandKind::CheckAgain, "Checking..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.working);
        app.changes.queued = {EngineCommand(c.kind)};
        const FinalsPage page = finals_page(app.game, app.pc_facts.readiness, app.changes);
        const struct {
            const CommandButton& button;
            CommandKind kind;
            const char* rest;
        } buttons[] = {
            {page.use_this, CommandKind::UseFolder, "Use this"},
            {page.search_again, CommandKind::SearchAgain, "Search again"},
            {page.check_again, CommandKind::CheckAgain, "Check again"},
        };
        for (const auto& b : buttons) {
            const bool its_own = b.kind == c.kind;
            EXPECT_EQ(shown(b.button.label), its_own ? c.working : b.rest) << b.rest;
            EXPECT_EQ(b.button.enabled, !its_own) << b.rest;
        }
    }
    app.changes.queued.clear();
}

// "Checking your settings..." stands for the tweaks only while the first scan reads them, not
// while any later command works.
TEST_F(PageButtons, CheckingYourSettingsOnlyWhileTheFirstScanRuns) {
    AppState app = make_app();
    const struct {
        bool first_scan_pending;
        std::optional<CommandKind> waiting;
        bool checking;
    } cases[] = {
        {true, std::nullopt, true},
        {false, std::nullopt, false},
        {false, CommandKind::ScanAgain, false},
        {false, CommandKind::ApplyRecommended, false},
        {false, CommandKind::UseFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pending " << c.first_scan_pending << ", waiting " << c.waiting.has_value());
        app.changes.first_scan_pending = c.first_scan_pending;
        app.changes.queued.clear();
        if (c.waiting)
            app.changes.queued.push_back(EngineCommand(*c.waiting));
        const OverviewPage overview = overview_page(app, LiveReadings{}, 0.0);
        EXPECT_EQ(overview.checking, c.checking);
        EXPECT_EQ(overview.groups.empty(), c.checking) << "the tweaks show once they are in";
        const BoostPage boost = boost_page(app.tweaks, app.changes);
        EXPECT_EQ(boost.checking, c.checking);
        EXPECT_EQ(boost.shows_what_will_change, !c.checking);
        EXPECT_EQ(boost.groups.empty(), c.checking) << "no group headings over rows that are not in yet";
    }
    app.changes.queued.clear();
}

// With every recommended tweak on, the apply buttons say so and take no click; one recommended
// tweak off makes them work again.
TEST_F(PageButtons, NothingLeftToSwitchOnCannotBeClicked) {
    AppState app = make_app();
    TweakEngine& engine = app.tweaks.engine;
    size_t a_recommended = engine.catalog.size();
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (engine.catalog[i].recommended) {
            engine.states[i] = TweakState::Active;
            a_recommended = i;
        }
    ASSERT_LT(a_recommended, engine.catalog.size());
    const struct {
        TweakState that_one;
        const char* label;
        bool enabled;
    } cases[] = {
        {TweakState::Active, "All recommended tweaks are on", false},
        {TweakState::PendingRestart, "All recommended tweaks are on", false},
        {TweakState::Off, "Apply all recommended (1)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine.states[a_recommended] = c.that_one;
        const BoostPage boost = boost_page(app.tweaks, app.changes);
        EXPECT_EQ(shown(boost.apply.label), c.label);
        EXPECT_EQ(boost.apply.enabled, c.enabled);
        EXPECT_EQ(overview_page(app, LiveReadings{}, 0.0).optimize_rest.enabled, c.enabled);
    }
}

// A tweak this PC cannot have shows a switch that takes no click; the others take one.
TEST_F(PageButtons, ANotAvailableSwitchTakesNoClick) {
    AppState app = make_app();
    TweakEngine& engine = app.tweaks.engine;
    const size_t hags = tweak_index(engine.catalog, "hags").value();
    const size_t game_mode = tweak_index(engine.catalog, "game_mode").value();
    const TweakState states[] = {TweakState::NotAvailable, TweakState::Off, TweakState::Active,
                                 TweakState::PendingRestart};
    for (TweakState state : states) {
        engine.states[hags] = state;
        engine.states[game_mode] = TweakState::Off;
        const BoostPage page = boost_page(app.tweaks, app.changes);
        const BoostRow* row = row_of(page, "hags");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->switch_enabled, state != TweakState::NotAvailable) << static_cast<int>(state);
        ASSERT_NE(row_of(page, "game_mode"), nullptr);
        EXPECT_TRUE(row_of(page, "game_mode")->switch_enabled);
    }
}
