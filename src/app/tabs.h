#pragma once
// The five tabs, in tab-bar order.
#include <array>

enum class Tab { Overview, Boost, CleanUp, TheFinals, StartupApps };

inline constexpr std::array<Tab, 5> ALL_TABS = {Tab::Overview, Tab::Boost, Tab::CleanUp, Tab::TheFinals,
                                                 Tab::StartupApps};

const char* tab_label(Tab tab);
