#pragma once
// The six tabs, in tab-bar order.
#include <array>

enum class Tab { Overview, Boost, CleanUp, TheFinals, StartupApps, History };

inline constexpr std::array<Tab, 6> ALL_TABS = {Tab::Overview, Tab::Boost, Tab::CleanUp, Tab::TheFinals,
                                                 Tab::StartupApps, Tab::History};

const char* tab_label(Tab tab);
