#pragma once
// What the Boost tab shows of an opened settings file before anything changes: what it would do on
// this PC, read live, in lists; and its two buttons.
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "ui/change_preview.h"

struct PreviewList {
    std::string heading;             // "Will be switched on (3)"
    std::vector<std::string> lines;  // one per tweak or item
};

struct SettingsPreviewPage {
    const Texts* texts = &english_texts();  // the buttons' and notes' language
    std::string title;               // "Settings from C:\...\file.json"
    std::vector<PreviewList> lists;  // only the lists that hold something
    std::string apply_label;
    bool apply_enabled = false;
    // What switching on its tweaks would change on this PC, once the engine's queue has read it
    // for the plan as it is now (also in "Will be switched on", under each tweak).
    std::vector<PreviewRow> apply_preview;
};

std::optional<SettingsPreviewPage> settings_preview_page(const AppState& app);

