/*
 * Names the tabs and steps through them in a circle.
 */
#include "app/tabs.h"

const char* tab_label(Tab tab) {
    switch (tab) {
    case Tab::Overview: return "Overview";
    case Tab::Boost: return "Boost";
    case Tab::CleanUp: return "Clean up";
    case Tab::TheFinals: return "THE FINALS";
    case Tab::StartupApps: return "Startup apps";
    case Tab::History: return "History";
    }
    return "";
}

Tab tab_beside(Tab tab, int step) {
    const int count = static_cast<int>(ALL_TABS.size());
    // In C++ the remainder of a negative number is negative, hence the added `count`: one step
    // back from tab 0 gives -1, then 5.
    const int index = ((static_cast<int>(tab) + step) % count + count) % count;
    return ALL_TABS[static_cast<std::size_t>(index)];
}
