#pragma once
// The six tabs, in tab-bar order.
#include <array>

enum class Tab { Overview, Boost, CleanUp, TheFinals, StartupApps, History };

inline constexpr std::array<Tab, 6> ALL_TABS = {Tab::Overview, Tab::Boost, Tab::CleanUp, Tab::TheFinals,
                                                 Tab::StartupApps, Tab::History};

// The catalog id of the tab button's text (THE FINALS tab: none, its name is the same everywhere).
const char* tab_text_id(Tab tab);

// The tab `step` places after `tab` in tab-bar order (negative: before it), going round at either
// end: what Ctrl+Tab and Ctrl+Shift+Tab select.
Tab tab_beside(Tab tab, int step);
