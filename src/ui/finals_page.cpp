/*
 * Builds the tab's data from the game slice and the readiness, keeping nothing between calls but
 * the constant list of left-out items. The finals_page without a queue fills in the texts, the
 * requirement rows and the buttons at rest. The one with a queue calls it first and then replaces
 * the three buttons, so the resting labels must be set by then.
 */
#include "ui/finals_page.h"

#include "game/requirements.h"

namespace {

// The row holds plain pointers, so the strings behind them must outlive it. Only NotMet passes the
// hint on; the other states use "" and not null, because the view reads the hint's first
// character.
RequirementRow requirement_row(const Requirement& req, const Texts& texts) {
    const char* on = texts.text("finals.on").c_str();
    const char* off = texts.text("finals.off").c_str();
    const char* not_supported = texts.text("finals.not_supported").c_str();
    switch (req.state) {
    case RequirementState::Met: return {on, Tone::Green, req.title, req.reason, ""};
    case RequirementState::NotMet: return {off, Tone::Red, req.title, req.reason, req.hint};
    case RequirementState::NotSupported: return {not_supported, Tone::Grey, req.title, req.reason, ""};
    }
    // Reached only by a value outside the three cases, which is shown like NotSupported.
    return {not_supported, Tone::Grey, req.title, req.reason, ""};
}

}  // namespace

std::vector<RequirementRow> requirement_rows(const Readiness& readiness, const Texts& texts) {
    std::vector<RequirementRow> rows;
    for (const Requirement& req : requirements(readiness))
        rows.push_back(requirement_row(req, texts));
    return rows;
}

std::string game_files_line(const std::vector<std::string>& exe_paths, const Texts& texts) {
    std::string files;
    for (size_t i = 0; i < exe_paths.size(); i++) {
        // Keeps what follows the last backslash, or the whole path if there is none:
        // "C:\Games\a.exe" and "b.exe" give "a.exe, b.exe".
        const size_t slash = exe_paths[i].find_last_of('\\');
        files += (i ? ", " : "") + (slash == std::string::npos ? exe_paths[i] : exe_paths[i].substr(slash + 1));
    }
    return texts.text("finals.game_files", {{"files", files}});
}

const std::vector<LeftOutItem>& left_out_items() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<LeftOutItem> items = {
        {"finals.skip.vbs", "finals.skip.vbs_why"},
        {"finals.skip.vmp", "finals.skip.vmp_why"},
        {"finals.skip.priority", "finals.skip.priority_why"},
        {"finals.skip.boot", "finals.skip.boot_why"},
        {"finals.skip.network", "finals.skip.network_why"},
        {"finals.skip.debloat", "finals.skip.debloat_why"},
        {"finals.skip.inspector", "finals.skip.inspector_why"},
    };
    return items;
}

bool shows_bios_note(const Readiness& readiness) {
    return readiness.secure_boot == TriState::Off;
}

FinalsPage finals_page(const GameSlice& game, const Readiness& readiness, const Texts& texts) {
    FinalsPage page;
    page.texts = &texts;
    page.use_this.label = texts.text("finals.use_this");
    page.search_again.label = texts.text("finals.search_again");
    page.check_again.label = texts.text("finals.check_again");
    // Without a folder, found stays empty and the view draws its not-found text instead.
    if (game.folder) {
        page.found = texts.text("finals.found", {{"folder", *game.folder}});
        page.game_files = game_files_line(game.exes, texts);
    }
    page.requirements = requirement_rows(readiness, texts);
    page.bios_note = shows_bios_note(readiness);
    return page;
}

FinalsPage finals_page(const GameSlice& game, const Readiness& readiness, const ChangeQueue& queue,
                       const Texts& texts) {
    FinalsPage page = finals_page(game, readiness, texts);
    page.use_this = command_button(queue, CommandKind::UseFolder, page.use_this.label);
    page.search_again = command_button(queue, CommandKind::SearchAgain, page.search_again.label);
    page.check_again = command_button(queue, CommandKind::CheckAgain, page.check_again.label);
    return page;
}
