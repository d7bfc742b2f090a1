/*
 * Maps tabs to text ids and steps round the tab bar; tab_beside needs the enum and ALL_TABS in the
 * same order.
 */
#include "app/tabs.h"

const char* tab_text_id(Tab tab) {
    switch (tab) {
    case Tab::Overview: return "tab.overview";
    case Tab::Boost: return "tab.boost";
    case Tab::CleanUp: return "tab.clean_up";
    case Tab::TheFinals: return "tab.the_finals";
    case Tab::StartupApps: return "tab.startup_apps";
    case Tab::History: return "tab.history";
    }
    return "tab.overview";
}

Tab tab_beside(Tab tab, int step) {
    const int count = static_cast<int>(ALL_TABS.size());
    // The second modulo mends C++'s negative remainder: from Overview (0) with step -1, (-1 % 6 +
    // 6) % 6 = 5, History.
    const int index = ((static_cast<int>(tab) + step) % count + count) % count;
    return ALL_TABS[static_cast<std::size_t>(index)];
}
