#pragma once
// What THE FINALS tab shows, computed from the game's slice and the readiness without drawing.
#include <optional>
#include <string>
#include <vector>

#include "game/game_slice.h"
#include "i18n/texts.h"
#include "sysfacts/readiness.h"
#include "ui/command_labels.h"
#include "ui/style.h"

inline constexpr const char* GAME_FOLDER_HINT = "C:\\Program Files (x86)\\Steam\\steamapps\\common\\THE FINALS";

// One anti-cheat requirement as the tab shows it. `hint` says where in Windows the user changes
// it; it is empty when the requirement is met or cannot be judged.
struct RequirementRow {
    const char* state;  // "ON", "OFF" or "NOT SUPPORTED", as the page's texts hold it
    Tone tone;
    const char* title;
    const char* reason;
    const char* hint;
};

// The rows in display order; a row whose state Windows did not report is left out, except Memory
// Integrity (falls back to the registry switch) and Secure Boot (NOT SUPPORTED).
std::vector<RequirementRow> requirement_rows(const Readiness& readiness, const Texts& texts = english_texts());

// "Game files used for the GPU and priority settings: " and the executables' file names.
std::string game_files_line(const std::vector<std::string>& exe_paths, const Texts& texts = english_texts());

struct LeftOutItem {
    const char* item;    // catalog ids
    const char* reason;
};
// The popular tweaks the program does not offer, with the reason, in display order.
const std::vector<LeftOutItem>& left_out_items();

// Only when Secure Boot is off: where it can be switched on.
bool shows_bios_note(const Readiness& readiness);

// The parts of the page that change.
struct FinalsPage {
    const Texts* texts = &english_texts();  // the headings' and notes' language
    std::optional<std::string> found;  // "Found: {folder}"; nothing when the game was not found
    std::string game_files;            // the game-files line, while a folder is known
    std::vector<RequirementRow> requirements;
    bool bios_note = false;
    // The buttons that ask the engine job for a command; each shows while its command works.
    CommandButton use_this, search_again, check_again;
};
FinalsPage finals_page(const GameSlice& game, const Readiness& readiness, const Texts& texts = english_texts());
// The same, with the command buttons as the tweak engine's job has them.
FinalsPage finals_page(const GameSlice& game, const Readiness& readiness, const ChangeQueue& queue,
                       const Texts& texts = english_texts());
