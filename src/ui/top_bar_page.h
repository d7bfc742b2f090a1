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

UpdateRow update_row(const Texts& texts, const UpdateStatus& status, bool busy);

// "Updated to v0.10.0: " followed by the release note.
std::string updated_notice(const Texts& texts);

// The red and amber notice lines below the update row, in drawing order.
std::vector<TextPiece> top_bar_notices(const AppState& app);

struct TabButton {
    Tab tab = Tab::Overview;
    std::string label;
    bool selected = false;
};

// The language picker: each language named in itself, the one in use selected.
struct LanguageChoiceRow {
    std::vector<const LanguageFile*> languages;
    const LanguageFile* current = nullptr;
};

// The whole top bar: the version, the tab buttons, the update row, the updated notice (after an
// update's restart, until its "OK") and the notices.
struct TopBarPage {
    std::string version;  // "v0.10.0"
    std::vector<TabButton> tabs;
    UpdateRow update;
    std::optional<std::string> updated;
    std::vector<TextPiece> notices;
    LanguageChoiceRow language;
    std::string check_for_updates;  // the update row's button
    std::string ok;                 // the updated notice's button
};

TopBarPage top_bar_page(const AppState& app);
