#pragma once
// What the top bar shows, computed without drawing.
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "ui/style.h"
#include "updater/update_status.h"

struct TextPiece {
    std::string text;
    Tone tone = Tone::Plain;
};

struct UpdateRow {
    bool spinner = false;
    TextPiece text;
    bool check_button = false;  // "Check for updates"
};

inline constexpr const char* CHECK_FOR_UPDATES = "Check for updates";
inline constexpr const char* UPDATES_OFF = "Updates are off in this build";
inline constexpr const char* ADMIN_WARNING =
    "Not running as administrator: system-wide tweaks will fail. Right-click ZintraBoost.exe > Run as administrator.";
inline constexpr const char* RESTART_NOTICE =
    "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview).";

UpdateRow update_row(const UpdateStatus& status, bool busy);

// "Updated to v0.10.0: " followed by the release note.
std::string updated_notice();

// The red and amber notice lines below the update row, in drawing order.
std::vector<TextPiece> top_bar_notices(const AppState& app);

struct TabButton {
    Tab tab = Tab::Overview;
    const char* label = "";
    bool selected = false;
};

// The whole top bar: the version, the tab buttons, the update row, the updated notice (after an
// update's restart, until its "OK") and the notices.
struct TopBarPage {
    std::string version;  // "v0.10.0"
    std::vector<TabButton> tabs;
    UpdateRow update;
    std::optional<std::string> updated;
    std::vector<TextPiece> notices;
};

TopBarPage top_bar_page(const AppState& app);
