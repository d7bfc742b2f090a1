#include "ui/finals_view.h"

#include "commands/commands.h"
#include "game/locator.h"
#include "imgui.h"
#include "ui/app_state.h"
#include "ui/command_labels.h"
#include "ui/game_folder_actions.h"
#include "ui/tweak_actions.h"
#include "ui/widgets.h"

namespace {

constexpr const char* REQUIRED_BY_ELYTRA = "required by the Elytra anti-cheat";

// Where the user changes each requirement; the program itself never does.
constexpr const char* HINT_MEMORY_INTEGRITY =
    "Where to change it: Windows Security > Device security > Core isolation details > Memory integrity, then restart.";
constexpr const char* HINT_MEMORY_INTEGRITY_RESTART =
    "Where to change it: it is already switched on in Windows Security; it starts running after a restart.";
constexpr const char* HINT_TEST_SIGNING =
    "Where to change it: Command Prompt as administrator, \"bcdedit /set testsigning off\", then restart.";
constexpr const char* HINT_KERNEL_DEBUGGING =
    "Where to change it: Command Prompt as administrator, \"bcdedit /debug off\", then restart.";
constexpr const char* HINT_SECURE_BOOT =
    "Where to change it: the UEFI/BIOS setup (Settings > System > Recovery > Advanced startup > Restart now > "
    "UEFI Firmware Settings).";

RequirementRow on_off_row(bool on, const char* title, const char* reason, const char* hint) {
    return on ? RequirementRow{"ON", Tone::Green, title, reason, ""} : RequirementRow{"OFF", Tone::Red, title, reason, hint};
}

void space(const AppState& app, float points) {
    ImGui::Dummy(ImVec2(0.0f, points * app.fonts->scale - ImGui::GetStyle().ItemSpacing.y));
}

void heading(const AppState& app, const char* text) {
    draw_text_strong(text, GREEN, app.fonts->size16);
}

// std::string-backed text field: grows the string when the text does not fit.
int resize_callback(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        std::string* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

void draw_folder_row(AppState& app) {
    ImGui::SetNextItemWidth(460.0f * app.fonts->scale);
    ImGui::InputTextWithHint("##game_folder", GAME_FOLDER_HINT, app.game.folder_input.data(),
                             app.game.folder_input.capacity() + 1, ImGuiInputTextFlags_CallbackResize,
                             resize_callback, &app.game.folder_input);
    ImGui::SameLine();
    const bool paste = push_button("Paste", app.fonts->scale);
    ImGui::SameLine();
    const CommandButton use_button = command_button(app.tweaks, CommandKind::UseFolder, "Use this");
    const bool use = push_button(use_button.label, app.fonts->scale, use_button.enabled);
    ImGui::SameLine();
    const CommandButton search_button = command_button(app.tweaks, CommandKind::SearchAgain, "Search again");
    const bool search = push_button(search_button.label, app.fonts->scale, search_button.enabled);
    if (paste)
        paste_game_folder(app);
    if (use)
        use_game_folder(app);
    if (search)
        search_game_again(app);
}

void draw_game_location(AppState& app) {
    heading(app, "Game location");
    if (app.game.folder) {
        draw_text_wrapped("Found: " + *app.game.folder);
        draw_text_wrapped(game_files_line(find_game_exes(*app.game.folder)), Tone::Weak);
    } else {
        draw_text_wrapped(GAME_NOT_FOUND_TEXT, Tone::Amber);
    }
    draw_text_wrapped("No Windows user name needed: the app reads Steam's own library list, the Windows uninstall "
                      "entry and common folders on every drive.",
                      Tone::Weak);
    draw_folder_row(app);
}

void draw_requirements(AppState& app) {
    space(app, 10.0f);
    heading(app, "Anti-cheat requirements");
    draw_text_wrapped("THE FINALS will not start (System Integrity Violation) unless these are on. Embark Help Center, "
                      "updated 2026-02-16.");
    int id = 0;
    for (const RequirementRow& row : requirement_rows(app.game.readiness)) {
        ImGui::PushID(id++);  // the rows repeat state words and reasons
        draw_text(row.state, row.tone);
        ImGui::SameLine();
        draw_text(row.title);
        ImGui::SameLine();
        draw_text_wrapped(row.reason, Tone::Weak);
        if (*row.hint) {
            ImGui::Indent(16.0f * app.fonts->scale);
            draw_text_wrapped(row.hint, Tone::Amber);
            ImGui::Unindent(16.0f * app.fonts->scale);
        }
        ImGui::PopID();
    }
    if (push_button(OPEN_CORE_ISOLATION, app.fonts->scale))
        shell_open(CORE_ISOLATION_URI);
    ImGui::SameLine();
    const CommandButton check = command_button(app.tweaks, CommandKind::CheckAgain, "Check again");
    if (push_button(check.label, app.fonts->scale, check.enabled))
        check_readiness_again(app);
    if (shows_bios_note(app.game.readiness))
        draw_text_wrapped("Secure Boot can only be switched on in your BIOS/UEFI. Zintra Boost never touches the BIOS.",
                          Tone::Amber);
}

void draw_left_out(AppState& app) {
    space(app, 10.0f);
    heading(app, "Left out on purpose");
    for (const LeftOutItem& item : left_out_items()) {
        draw_text(item.item);
        ImGui::SameLine();
        draw_text_wrapped(std::string("- ") + item.reason, Tone::Weak);
    }
}

void draw_good_to_know(AppState& app) {
    space(app, 10.0f);
    heading(app, "Good to know");
    draw_text_wrapped("Zintra Boost only changes Windows settings. It does not need to stay open while you play, so "
                      "close it before starting the game.");
    draw_text_wrapped("Embark's rules list \"custom overlays\" and overclocking software among third-party tools that "
                      "can be flagged. Close those before playing THE FINALS.");
}

}  // namespace

std::vector<RequirementRow> requirement_rows(const Readiness& r) {
    std::vector<RequirementRow> rows;
    rows.push_back(on_off_row(memory_integrity_met(r), "Memory Integrity (Core isolation)",
                              "listed as required by Embark",
                              memory_integrity_waits_for_restart(r) ? HINT_MEMORY_INTEGRITY_RESTART
                                                                    : HINT_MEMORY_INTEGRITY));
    if (r.test_signing != TriState::Unknown)
        rows.push_back(on_off_row(r.test_signing == TriState::Off, "Driver signature enforcement", REQUIRED_BY_ELYTRA,
                                  HINT_TEST_SIGNING));
    if (r.kernel_debugger != TriState::Unknown)
        rows.push_back(on_off_row(r.kernel_debugger == TriState::Off, "Kernel debugging off", REQUIRED_BY_ELYTRA,
                                  HINT_KERNEL_DEBUGGING));
    if (r.secure_boot == TriState::Unknown)
        rows.push_back({"NOT SUPPORTED", Tone::Grey, "Secure Boot", "required if your PC supports it", ""});
    else
        rows.push_back(on_off_row(r.secure_boot == TriState::On, "Secure Boot", "required if your PC supports it",
                                  HINT_SECURE_BOOT));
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

void draw_finals_view(AppState& app) {
    draw_game_location(app);
    draw_requirements(app);
    draw_left_out(app);
    draw_good_to_know(app);
}
