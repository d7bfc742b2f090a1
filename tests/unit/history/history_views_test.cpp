// What the History tab and the Boost tab's "changed back" line read from the history: the filter's
// choices and lines, and the day a tweak was switched on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_start.h"
#include "app/carry_out.h"
#include "platform/clipboard.h"
#include "text/unicode.h"
#include "history/history.h"
#include "sim/sim_pc.h"
#include "tweaks/catalog.h"
#include "tweaks/engine.h"
#include "ui/history_page.h"
#include "ui/switched_back_row.h"

namespace {

HistoryEvent switched(const std::string& time, const std::string& id, const std::string& title, const char* on,
                      bool ok = true, const std::string& action = "Switch") {
    return HistoryEvent{time, HISTORY_WINDOW, action, id, title, "", ok, ok ? "" : "Access is denied", on};
}

HistoryEvent game_mode(const std::string& day, const char* on, bool ok = true, const std::string& action = "Switch") {
    return switched(day + " 07:40:05", "game_mode", "Game Mode", on, ok, action);
}

}  // namespace

// The day is that of the newest switch on that succeeded, whatever came after it and whichever
// action made it; the day alone, without the time.
TEST(HistoryLastSwitch, TheSwitchedOnDayIsTheNewestSwitchOnThatSucceeded) {
    const struct {
        const char* name;
        std::vector<HistoryEvent> history;
        std::optional<std::string> day;
    } cases[] = {
        {"no history", {}, std::nullopt},
        {"switched on once", {game_mode("2026-12-14", "on")}, "2026-12-14"},
        {"on, off, on again", {game_mode("2026-12-14", "on"), game_mode("2026-12-15", "off"), game_mode("2026-12-16", "on")},
         "2026-12-16"},
        {"switched back later", {game_mode("2026-12-14", "on"), game_mode("2026-12-15", "off")}, "2026-12-14"},
        {"a later switch on failed", {game_mode("2026-12-14", "on"), game_mode("2026-12-15", "on", false)}, "2026-12-14"},
        {"only a failed switch on", {game_mode("2026-12-15", "on", false)}, std::nullopt},
        {"only switched off", {game_mode("2026-12-15", "off")}, std::nullopt},
        {"by a bulk action", {game_mode("2026-12-14", "on"), game_mode("2026-12-17", "on", true, "Apply all recommended")},
         "2026-12-17"},
        {"another tweak later",
         {game_mode("2026-12-14", "on"), switched("2026-12-18 10:00:00", "hags", "Hardware-accelerated GPU scheduling", "on")},
         "2026-12-14"},
        {"another tweak only", {switched("2026-12-18 10:00:00", "hags", "Hardware-accelerated GPU scheduling", "on")},
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(last_switched_on_day(c.history, "game_mode"), c.day) << c.name;
}

// The filter offers "All changes" first, then each tweak or startup item once, by its title (not
// by its id, nor in the order of the history); events with no id (a restore point, a cleaning)
// have no choice of their own. The lines are newest first, those of the chosen id alone.
TEST(HistoryPage, TheFilterListsEachIdOnceByTitleAndItsLinesNewestFirst) {
    sim::reset();
    AppState app = create_app_state(CreationContext{});
    app.history = {
        switched("2026-12-14 07:00:00", "mouse_accel_off", "Mouse acceleration off (Enhance pointer precision)", "on"),
        switched("2026-12-14 07:00:01", "animations_off", "Windows animations off", "on"),
        HistoryEvent{"2026-12-14 07:00:02", HISTORY_WINDOW, "Restore point", "", "Windows restore point", "", true, "", ""},
        switched("2026-12-14 07:00:03", "hags", "Hardware-accelerated GPU scheduling", "on"),
        HistoryEvent{"2026-12-14 07:00:04", HISTORY_WINDOW, "Startup apps", "Discord", "Discord",
                     "starts with Windows -> does not start", true, "", ""},
        switched("2026-12-14 07:00:05", "mouse_accel_off", "Mouse acceleration off (Enhance pointer precision)", "off"),
    };
    HistoryPage page = history_page(app);
    std::vector<std::string> labels;
    for (const HistoryFilter& filter : page.filters)
        labels.push_back(filter.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"All changes", "Discord", "Hardware-accelerated GPU scheduling",
                                                "Mouse acceleration off (Enhance pointer precision)",
                                                "Windows animations off"}));
    EXPECT_EQ(page.filters[0].id, "");
    EXPECT_EQ(page.filters[2].id, "hags");
    EXPECT_EQ(page.selected, "All changes");
    ASSERT_EQ(page.lines.size(), 6u);
    EXPECT_EQ(page.lines.front().rfind("2026-12-14 07:00:05 ", 0), 0u) << page.lines.front();
    EXPECT_EQ(page.lines.back().rfind("2026-12-14 07:00:00 ", 0), 0u) << page.lines.back();

    carry_out(app, HistoryClicks{std::string("mouse_accel_off"), false});  // chosen in the list
    page = history_page(app);
    EXPECT_EQ(page.selected, "Mouse acceleration off (Enhance pointer precision)");
    EXPECT_EQ(page.lines, (std::vector<std::string>{
                              "2026-12-14 07:00:05 (window) Switch: Mouse acceleration off (Enhance pointer precision), "
                              "switched off (your original setting)",
                              "2026-12-14 07:00:00 (window) Switch: Mouse acceleration off (Enhance pointer precision), "
                              "switched on"}));

    // "Copy as text" copies what is shown, each line ended as Windows' editors expect.
    carry_out(app, HistoryClicks{std::nullopt, true});
    std::u16string copied = clipboard_units().value_or(u"");
    if (!copied.empty() && copied.back() == u'\0')
        copied.pop_back();  // the clipboard's block ends with its terminator
    EXPECT_EQ(utf16_to_utf8_lossy(copied), page.lines[0] + "\r\n" + page.lines[1] + "\r\n");
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "History copied to the clipboard");
    EXPECT_TRUE(app.status->ok);
    sim::reset();
}

// The Boost tab's line about tweaks that are off again: those Windows changed back, each with the
// day it was switched on where the history knows it, and apart from them those whose last switch
// on failed; one or more of each, in the catalog's order.
TEST(SwitchedBackLine, NamesWhatWasChangedBackWithItsDayAndWhatFailedApart) {
    TweakEngine engine;
    engine.catalog = catalog();
    const auto index = [&](const char* id) { return tweak_index(engine.catalog, id).value(); };
    const HistoryEvent hags_failed =
        switched("2026-12-16 08:00:00", "hags", "Hardware-accelerated GPU scheduling", "on", false);
    const HistoryEvent dvr_failed = switched("2026-12-16 08:00:01", "game_dvr_off", "Game Bar recording off", "on", false);
    const struct {
        const char* name;
        std::vector<size_t> indices;
        std::vector<HistoryEvent> history;
        const char* text;
    } cases[] = {
        {"one, its day known", {index("game_mode")}, {game_mode("2026-12-14", "on")},
         "1 of your settings was changed back since Zintra Boost switched it on (a Windows update often does this): "
         "Game Mode (switched on 2026-12-14)."},
        {"two, one day known", {index("game_mode"), index("transparency_off")},
         {game_mode("2026-12-14", "on"), game_mode("2026-12-15", "off"), game_mode("2026-12-16", "on")},
         "2 of your settings were changed back since Zintra Boost switched them on (a Windows update often does this): "
         "Game Mode (switched on 2026-12-16), Transparency effects off."},
        {"two that failed", {index("game_dvr_off"), index("hags")}, {hags_failed, dvr_failed},
         "2 settings could not be switched on last time: Game Bar recording off (Game DVR), "
         "Hardware-accelerated GPU scheduling."},
        {"one of each", {index("game_mode"), index("hags")}, {game_mode("2026-12-14", "on"), hags_failed},
         "1 of your settings was changed back since Zintra Boost switched it on (a Windows update often does this): "
         "Game Mode (switched on 2026-12-14). 1 setting could not be switched on last time: "
         "Hardware-accelerated GPU scheduling."},
        {"none", {}, {game_mode("2026-12-14", "on")}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(switched_back_text(engine, c.indices, c.history), c.text) << c.name;
}

// The file keeps the newest events that fit: once one no longer fits, it and every older one are
// dropped, even older ones small enough to fit, so that no gap opens among the events kept.
TEST(HistoryFile, AnEventThatNoLongerFitsDropsEveryOlderOneToo) {
    const std::string big(600 * 1024, 'x');  // two of these are more than the file keeps
    std::vector<HistoryEvent> events = {
        game_mode("2026-12-10", "on"), game_mode("2026-12-11", "off"),
        HistoryEvent{"2026-12-12 07:00:00", HISTORY_WINDOW, "Clean up", "", "Clean up", big, true, "", ""},
        HistoryEvent{"2026-12-13 07:00:00", HISTORY_WINDOW, "Clean up", "", "Clean up", big, true, "", ""},
        game_mode("2026-12-14", "on"),
    };
    const std::vector<HistoryEvent> kept = parse_history(bounded_history_text(events));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].time, "2026-12-13 07:00:00");
    EXPECT_EQ(kept[1].time, "2026-12-14 07:40:05");
}
