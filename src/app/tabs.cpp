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
