// What the History tab and the Boost tab's "changed back" line read from the history: the filter's
// choices and lines, and the day a tweak was switched on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_start.h"
#include "history/history.h"
#include "sim/sim_pc.h"
#include "ui/history_page.h"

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

    app.history_filter = "mouse_accel_off";
    page = history_page(app);
    EXPECT_EQ(page.selected, "Mouse acceleration off (Enhance pointer precision)");
    EXPECT_EQ(page.lines, (std::vector<std::string>{
                              "2026-12-14 07:00:05 (window) Switch: Mouse acceleration off (Enhance pointer precision), "
                              "switched off (your original setting)",
                              "2026-12-14 07:00:00 (window) Switch: Mouse acceleration off (Enhance pointer precision), "
                              "switched on"}));
    sim::reset();
}
