#include "ui/finals_page.h"

#include "game/requirements.h"

namespace {

RequirementRow requirement_row(const Requirement& req) {
    switch (req.state) {
    case RequirementState::Met: return {"ON", Tone::Green, req.title, req.reason, ""};
    case RequirementState::NotMet: return {"OFF", Tone::Red, req.title, req.reason, req.hint};
    case RequirementState::NotSupported: return {"NOT SUPPORTED", Tone::Grey, req.title, req.reason, ""};
    }
    return {"NOT SUPPORTED", Tone::Grey, req.title, req.reason, ""};
}

}  // namespace

std::vector<RequirementRow> requirement_rows(const Readiness& readiness) {
    std::vector<RequirementRow> rows;
    for (const Requirement& req : requirements(readiness))
        rows.push_back(requirement_row(req));
    return rows;
}

std::string game_files_line(const std::vector<std::string>& exe_paths) {
    std::string line = "Game files used for the GPU and priority settings: ";
    for (size_t i = 0; i < exe_paths.size(); i++) {
        const size_t slash = exe_paths[i].find_last_of('\\');
        line += (i ? ", " : "") + (slash == std::string::npos ? exe_paths[i] : exe_paths[i].substr(slash + 1));
    }
    return line;
}

const std::vector<LeftOutItem>& left_out_items() {
    static const std::vector<LeftOutItem> items = {
        {"Memory Integrity / VBS off", "the most common \"FPS tweak\", but THE FINALS requires it ON"},
        {"Virtual Machine Platform off", "part of Core isolation, which THE FINALS requires"},
        {"High / Realtime priority, CPU affinity tools",
         "can starve audio, voice chat and input; tools that change the running game are blocked by the anti-cheat. "
         "Only the gentle \"above normal\" option is offered (Boost tab, optional)"},
        {"bcdedit / HPET / timer resolution tweaks",
         "change boot settings the new anti-cheat checks (Elytra needs kernel debugging off and driver signing on), no "
         "reliable gain"},
        {"Nagle / TCP tweaks, NetworkThrottlingIndex", "THE FINALS uses UDP, these do nothing for it"},
        {"Debloat, services off, Defender off", "risky, can break Windows Update or the anti-cheat, no proven FPS gain"},
        {"NVIDIA Profile Inspector tweaks", "explicitly banned while playing THE FINALS"},
    };
    return items;
}

bool shows_bios_note(const Readiness& readiness) {
    return readiness.secure_boot == TriState::Off;
}

FinalsPage finals_page(const GameSlice& game, const Readiness& readiness) {
    FinalsPage page;
    if (game.folder) {
        page.found = "Found: " + *game.folder;
        page.game_files = game_files_line(game.exes);
    }
    page.requirements = requirement_rows(readiness);
    page.bios_note = shows_bios_note(readiness);
    return page;
}

FinalsPage finals_page(const GameSlice& game, const Readiness& readiness, const ChangeQueue& queue) {
    FinalsPage page = finals_page(game, readiness);
    page.use_this = command_button(queue, CommandKind::UseFolder, USE_THIS);
    page.search_again = command_button(queue, CommandKind::SearchAgain, SEARCH_AGAIN);
    page.check_again = command_button(queue, CommandKind::CheckAgain, CHECK_AGAIN);
    return page;
}
