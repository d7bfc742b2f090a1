#pragma once
// What the user asked for in one frame, as the views return it: each tab's clicks and the top
// bar's. The app core carries them out after the whole frame is drawn (carry_out.h), so that a
// view only lays out what its page model computed and never acts itself.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "app/tabs.h"
#include "i18n/language.h"

// The button of a check row: a Windows settings page it opens.
enum class CheckAction { None, OpenDisplaySettings, OpenCoreIsolation };

// The top bar: a tab button, "Check for updates", the "OK" of the updated notice.
struct TopBarClicks {
    std::optional<Tab> select;
    bool check_for_updates = false;
    bool dismiss_updated = false;
    const LanguageFile* language = nullptr;  // picked in the top bar
};

struct OverviewClicks {
    bool optimize_rest = false;
    bool switch_on_again = false;  // "Switch them on again"
    bool scan_again = false;
    bool copy_report = false;  // "Copy report"
    std::optional<size_t> optimize;  // the tweak whose "Optimize" was clicked
    CheckAction open = CheckAction::None;
    bool manage_startup = false;
};

struct BoostClicks {
    bool apply = false;
    bool restore = false;
    bool revert = false;
    bool switch_on_again = false;
    std::optional<std::pair<size_t, bool>> toggle;  // the tweak and the value its switch now shows
    std::optional<size_t> hovered_title;            // the tweak whose title the mouse is on
    bool save_settings = false;                     // "Save these settings..."
    bool open_settings = false;                     // "Open settings..."
    bool apply_settings = false;                    // the opened file's "Apply these settings"
    bool close_settings = false;                    // the opened file's "Cancel"
};

struct CleanupClicks {
    std::optional<size_t> toggled;  // the category whose checkbox was clicked
    bool clean = false;             // "Clean selected (...)"
    bool yes = false;               // "Yes, clean"
    bool cancel = false;
    bool measure_again = false;
    bool open_storage = false;      // "Open Windows Storage settings"
};

struct FinalsClicks {
    bool paste = false;
    bool use_this = false;
    bool search_again = false;
    bool open_core_isolation = false;
    bool check_again = false;
};

// A startup switch that was flipped: the entry and the value it asks for.
struct StartupSwitch {
    size_t index = 0;
    bool on = false;
};

struct StartupClicks {
    bool refresh = false;
    std::optional<StartupSwitch> switched;
};

struct HistoryClicks {
    std::optional<std::string> filter;  // the tweak or item id chosen in the filter ("" for all)
    bool copy = false;                  // "Copy as text"
};

// What the tab drawn in one frame asked for.
struct TabClicks {
    std::optional<OverviewClicks> overview;
    std::optional<BoostClicks> boost;
    std::optional<CleanupClicks> cleanup;
    std::optional<FinalsClicks> finals;
    std::optional<StartupClicks> startup;
    std::optional<HistoryClicks> history;
};
