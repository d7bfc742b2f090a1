// The history of changes: what a session of clicks and a command-line run leave in it, what the
// History tab shows and copies, its bound, and what a kill can leave of its last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/history_actions.h"
#include "cli/cli_run.h"
#include "harness/test_app.h"
#include "history/history.h"
#include "platform/clipboard.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"
#include "text/unicode.h"
#include "ui/history_page.h"
#include "ui/switched_back_row.h"
#include "tweaks/apply_revert.h"
#include "tweaks/bulk.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_file.h"
#include "tweaks/switch_words.h"

namespace {

const char* const PERSONALIZE = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const char* const HISTORY = "C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost\\history.jsonl";
const char* const BACKUP = "C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost\\backup.json";

// The tweaks whose old values backup.json holds and whose switch on the history file lacks.
size_t switches_on_missing() {
    const std::optional<Backup> backup = backup_from_json(sim::file_content(BACKUP).value_or(""));
    if (!backup)
        return 0;
    const std::vector<HistoryEvent> history = parse_history(sim::file_content(HISTORY).value_or(""));
    size_t missing = 0;
    for (const Tweak& tweak : catalog())
        missing += applied_by_us(*backup, tweak.id) &&
                   std::none_of(history.begin(), history.end(), [&](const HistoryEvent& event) {
                       return event.id == tweak.id && event.switched == SWITCHED_ON;
                   });
    return missing;
}

// A switch as an older version wrote it (the direction in `change`) and this one reads it.
HistoryEvent event(const std::string& id, const std::string& change, bool ok = true) {
    const std::string switched = change == CHANGE_ON ? "on" : change == CHANGE_OFF ? "off" : "";
    return HistoryEvent{"2026-12-15 09:30:05", HISTORY_WINDOW, "Switch", id, id + " title", change, ok,
                        ok ? "" : "Access is denied", switched};
}

class History : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", std::string("C:\\Users\\Player\\AppData\\Roaming"));
        ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
    }
    void TearDown() override {
        app_.reset();
        sim::reset();
    }
    void start() { app_.emplace(make_test_app(ui_, std::make_shared<RedrawSignal>())); }
    size_t index_of(const char* id) const { return tweak_index(app_->tweaks.engine.catalog, id).value(); }
    void switch_and_wait(const char* id, bool on) {
        switch_tweak(*app_, index_of(id), on);
        finish_engine_commands(ui_, *app_);
    }

    HeadlessUi ui_;
    std::optional<AppState> app_;
};

}  // namespace

// One session: two switches in the window, a refused one, then a command-line run; every change is
// in the file in order, with its source, what changed and the outcome, and the tab shows them
// newest first and copies them.
TEST_F(History, ASessionOfClicksAndACommandLineRunLeaveOneLineEach) {
    start();
    switch_and_wait("transparency_off", true);
    sim::fail_key_sets(RegRoot::HKCU, "System\\GameConfigStore", 5);
    switch_and_wait("game_dvr_off", true);
    switch_and_wait("transparency_off", false);
    app_.reset();
    ASSERT_EQ(command_line_main({"ZintraBoost.exe", "--apply-recommended"}, [](std::chrono::seconds) { return false; }), 1);

    const std::optional<std::string> file = sim::file_content(HISTORY);
    ASSERT_TRUE(file);
    const std::vector<HistoryEvent> events = parse_history(*file);
    ASSERT_GE(events.size(), 5u);
    const std::vector<std::string> expected_window = {
        "2026-12-15 09:30:05 (window) Switch: Transparency effects off, switched on, EnableTransparency: 1 -> 0",
        "2026-12-15 09:30:05 (window) Switch: Game Bar recording off (Game DVR), switched on, GameDVR_Enabled: not set "
        "-> 0; AppCaptureEnabled: not set -> 0, failed: ",
        "2026-12-15 09:30:05 (window) Switch: Transparency effects off, switched off (your original setting), "
        "EnableTransparency: 0 -> 1",
    };
    for (size_t i = 0; i < expected_window.size(); i++)
        EXPECT_EQ(history_sentence(events[i]).rfind(expected_window[i], 0), 0u) << history_sentence(events[i]);
    EXPECT_FALSE(events[1].ok);
    EXPECT_FALSE(events[1].error.empty());
    for (size_t i = 3; i + 1 < events.size(); i++) {
        EXPECT_EQ(events[i].source, "command line");
        EXPECT_EQ(events[i].action, "Apply all recommended") << "the run's changes, as the bulk action names them";
    }
    EXPECT_EQ(events.back().action, "Command line --apply-recommended");
    EXPECT_FALSE(events.back().ok) << "the Game DVR write still fails";

    // The next start reads it; the tab shows the newest first, filters by tweak and copies.
    start();
    HistoryPage page = history_page(*app_);
    ASSERT_EQ(page.lines.size(), events.size());
    EXPECT_EQ(page.lines.front(), history_sentence(events.back()));
    app_->history_filter = "transparency_off";
    page = history_page(*app_);
    EXPECT_EQ(page.selected, "Transparency effects off");
    ASSERT_GE(page.lines.size(), 2u);
    EXPECT_EQ(page.lines.back(), history_sentence(events[0]));
    carry_out(*app_, HistoryClicks{std::nullopt, true});
    const std::string copied = utf16_to_utf8_lossy(clipboard_units().value());
    EXPECT_EQ(copied.rfind(page.lines[0] + "\r\n", 0), 0u) << copied;
    EXPECT_EQ(app_->status->text, "History copied to the clipboard");
}

// The history comes before the status line: when the status says a switch is done, its line is
// in the file. A file that cannot be written holds nothing back and shows the amber note.
TEST_F(History, WrittenBeforeTheStatusAndNeverBlocksAChange) {
    start();
    switch_and_wait("transparency_off", true);
    ASSERT_TRUE(app_->status);
    const std::vector<HistoryEvent> written = parse_history(sim::file_content(HISTORY).value_or(""));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FALSE(history_page(*app_).note);

    sim::make_read_only("C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost");
    switch_and_wait("transparency_off", false);
    EXPECT_EQ(read_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency"), RegValue::Dword(1)) << "the change was made";
    EXPECT_EQ(history_page(*app_).note, std::string(HISTORY_UNWRITTEN));
    EXPECT_EQ(app_->history.size(), 2u) << "the tab still shows it";
}

// A switch off tells what it wrote back over what was there: over what Windows had put back
// meanwhile when it did, so that nothing is said to change that did not.
TEST_F(History, ASwitchOffTellsTheValuesThatWereThere) {
    start();
    switch_and_wait("transparency_off", true);
    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(7)).ok());
    switch_and_wait("transparency_off", false);
    ASSERT_EQ(app_->history.size(), 2u);
    EXPECT_EQ(app_->history[1].change, "EnableTransparency: 7 -> 1");
    EXPECT_EQ(app_->history[1].switched, "off");

    switch_and_wait("transparency_off", true);
    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
    switch_and_wait("transparency_off", false);
    ASSERT_EQ(app_->history.size(), 4u);
    EXPECT_EQ(app_->history[3].change, "") << "Windows had put the old value back: the switch off changed nothing";
    EXPECT_EQ(history_sentence(app_->history[3]),
              "2026-12-15 09:30:05 (window) Switch: Transparency effects off, switched off (your original setting)");
}

// Wording a switch in the active plan costs one powercfg start before it (and one after it, for a
// switch off): the plan's whole listing answers what the wording asks, the plan's name included.
// What the switch itself asks is left as it is, in its order.
TEST(SwitchWords, APowerSettingIsWordedFromOneListingOfThePlan) {
    const std::vector<std::string> listing = {"/qh", "SCHEME_CURRENT"};
    for (const Tweak& tweak : catalog()) {
        if (!kind_ops(tweak.kind).follows_power_plan)
            continue;
        for (const bool on : {true, false}) {
            // The powercfg command lines of the switch, on a fresh PC (the tweak on first, to switch it off).
            const auto switch_asks = [&](bool worded, std::string& values) {
                sim::reset();
                sim::set_environment("APPDATA", std::string("C:\\Users\\Player\\AppData\\Roaming"));
                TweakEngine engine = load_tweak_engine(std::nullopt);
                const size_t index = tweak_index(engine.catalog, tweak.id).value();
                if (!on)
                    (void)set_tweak(engine, index, true, std::nullopt);
                sim::clear_tool_calls();
                const Outcome outcome = worded ? set_tweak_worded(engine, index, on, std::nullopt, values)
                                               : set_tweak(engine, index, on, std::nullopt);
                EXPECT_TRUE(outcome.ok) << tweak.id << ": " << outcome.text;
                std::vector<std::vector<std::string>> asked;
                for (const sim::ToolCall& call : sim::tool_calls())
                    if (call.program == "powercfg")
                        asked.push_back(call.args);
                return asked;
            };
            std::string values;
            std::vector<std::vector<std::string>> expected = switch_asks(false, values);
            expected.insert(expected.begin(), listing);
            if (!on)
                expected.push_back(listing);
            EXPECT_EQ(switch_asks(true, values), expected) << tweak.id << (on ? " on" : " off");
            EXPECT_NE(values.find("in the plan \"Balanced\""), std::string::npos) << tweak.id << ": " << values;
        }
    }
    sim::reset();
}

// Each switch of a bulk action has its line in the file before the next change to Windows, so that
// a kill loses at most the one in flight; the frame's hand-over afterwards writes none again.
TEST_F(History, ABulkActionWritesEachLineAsItGoesAndOnce) {
    start();
    size_t most_missing = 0;
    sim::set_change_observer([&](const std::string&) { most_missing = std::max(most_missing, switches_on_missing()); });
    start_bulk_action(*app_, CommandKind::ApplyRecommended);
    finish_engine_commands(ui_, *app_);
    sim::set_change_observer({});
    EXPECT_LE(most_missing, 1u) << "the lines wait for the end of the action";
    const std::vector<HistoryEvent> written = parse_history(sim::file_content(HISTORY).value_or(""));
    // A tweak that the power plan's switch turned on along with it has that switch's line.
    const auto own_switches = static_cast<size_t>(std::count_if(
        app_->changes_made.begin(), app_->changes_made.end(), [](const TweakChange& change) { return !change.along; }));
    ASSERT_GE(own_switches, 5u);
    EXPECT_EQ(written.size(), own_switches) << "one line per switch, none twice";
    EXPECT_EQ(app_->history, written) << "the tab shows what the file holds";
}

TEST(HistoryFile, KeepsTheNewestWithinItsBoundAndSkipsWhatAKillCut) {
    std::vector<HistoryEvent> many;
    for (int i = 0; i < 2100; i++)
        many.push_back(event("tweak" + std::to_string(i), "off -> on"));
    std::vector<HistoryEvent> kept = parse_history(bounded_history_text(many));
    ASSERT_EQ(kept.size(), HISTORY_MAX_EVENTS);
    EXPECT_EQ(kept.front().id, "tweak100");
    EXPECT_EQ(kept.back().id, "tweak2099");

    std::vector<HistoryEvent> big;
    for (int i = 0; i < 500; i++)
        big.push_back(event("t" + std::to_string(i), std::string(4000, 'x')));
    const std::string text = bounded_history_text(big);
    EXPECT_LE(text.size(), HISTORY_MAX_BYTES);
    kept = parse_history(text);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().id, "t499");

    // A last line without its line break is what a cut write leaves; a damaged line is skipped too.
    const std::string whole = history_line(event("a", CHANGE_ON)) + "{\"time\": 1}\n" +
                              history_line(event("b", CHANGE_OFF, false));
    const std::string cut = whole + history_line(event("c", CHANGE_ON)).substr(0, 30);
    const std::vector<HistoryEvent> read = parse_history(cut);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], event("a", CHANGE_ON));
    EXPECT_EQ(read[1], event("b", CHANGE_OFF, false));
}

// A line an older version wrote has no "switched": its change tells the direction, and the
// sentence stays as it was. A newer line round-trips with its values.
TEST(HistoryFile, ReadsOlderSwitchLinesAndKeepsTheValues) {
    const std::string older =
        "{\"time\": \"2026-12-15 09:30:05\", \"source\": \"window\", \"action\": \"Switch\", \"id\": \"game_mode\", "
        "\"title\": \"Game Mode\", \"change\": \"off -> on\", \"ok\": true, \"error\": \"\"}\n";
    const std::vector<HistoryEvent> read = parse_history(older);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].switched, "on");
    EXPECT_EQ(history_sentence(read[0]), "2026-12-15 09:30:05 (window) Switch: Game Mode, off -> on");
    EXPECT_EQ(last_switched_on_day(read, "game_mode"), std::optional<std::string>("2026-12-15"));

    HistoryEvent newer = read[0];
    newer.switched = "off";
    newer.change = "AllowAutoGameMode: 1 -> 0";
    EXPECT_EQ(parse_history(history_line(newer)), std::vector<HistoryEvent>{newer});
    EXPECT_EQ(history_sentence(newer),
              "2026-12-15 09:30:05 (window) Switch: Game Mode, switched off (your original setting), AllowAutoGameMode: 1 -> 0");
}

// A switch on that failed after its old values were recorded leaves the tweak Off with a backup
// entry. It was never on, so nobody changed it back: the line names it apart, and the retry keeps it.
TEST_F(History, ASwitchThatFailedIsNotCalledChangedBack) {
    sim::set_local_time(LocalTime{2026, 12, 16, 21, 5, 0});
    start();
    sim::fail_key_sets(RegRoot::HKCU, "System\\GameConfigStore", 5);
    switch_and_wait("game_dvr_off", true);
    switch_and_wait("transparency_off", true);
    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
    request_engine_command(*app_, EngineCommand{CommandKind::ScanAgain});
    finish_engine_commands(ui_, *app_);

    const std::vector<size_t> back = switched_back(app_->tweaks.engine);
    ASSERT_EQ(back.size(), 2u) << "both stay in the retry";
    EXPECT_EQ(switched_back_text(app_->tweaks.engine, back, app_->history),
              "1 of your settings was changed back since Zintra Boost switched it on (a Windows update often does "
              "this): Transparency effects off (switched on 2026-12-16). 1 setting could not be switched on last "
              "time: Game Bar recording off (Game DVR).");
}

// Only the newest switch of that tweak decides: a switch on that failed, not a failed switch off,
// nor another tweak's event or a change that is no switch.
TEST(HistoryLastSwitch, OnlyAFailedSwitchOnAsTheNewestSwitchCounts) {
    const std::string startup_change = "starts with Windows -> does not start";
    const struct {
        const char* name;
        std::vector<HistoryEvent> history;
        bool failed;
    } cases[] = {
        {"no history", {}, false},
        {"switch on failed", {event("game_mode", CHANGE_ON, false)}, true},
        {"then on again", {event("game_mode", CHANGE_ON, false), event("game_mode", CHANGE_ON)}, false},
        {"then a switch off failed", {event("game_mode", CHANGE_ON), event("game_mode", CHANGE_OFF, false)}, false},
        {"another tweak after it", {event("game_mode", CHANGE_ON, false), event("hags", CHANGE_ON)}, true},
        {"another tweak failed", {event("hags", CHANGE_ON, false)}, false},
        {"a change that is no switch after it", {event("game_mode", CHANGE_ON, false), event("game_mode", startup_change)},
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(last_switch_on_failed(c.history, "game_mode"), c.failed) << c.name;
}
