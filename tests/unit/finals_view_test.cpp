/*
 * Draws the page behind the THE FINALS button headless, against a simulated PC, and compares the
 * labels it shows. The FinalsTab tests put registry values, files and kernel answers into the
 * simulated PC, build an AppState, click and draw frames, then read either the drawn labels or the
 * app's own state. A frame alone reads nothing new from the PC, so a test that changes the PC
 * later has to click the right button before it expects a different page. The plain TEST cases
 * skip the drawing and call the functions that build the rows and lines directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/app_start.h"
#include "ui/finals_view.h"

namespace {

// Both key paths are relative to HKLM, because set_hklm passes the root separately. The tests
// write UEFISecureBootEnabled under this one and Enabled under the next.
const char* const SB_KEY = "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State";
const char* const MI_KEY = "SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\Scenarios\\HypervisorEnforcedCodeIntegrity";
const char* const GAME = "C:\\Games\\THE FINALS";

// The texts of the page, as the tab's description gives them.
const char* const NOT_FOUND = "THE FINALS was not found automatically. Paste the game folder (or any exe in it):";
const char* const NO_USER_NAME =
    "No Windows user name needed: the app reads Steam's own library list, the Windows uninstall entry and common "
    "folders on every drive.";
const char* const MAY_NOT_START =
    "THE FINALS may not start (System Integrity Violation) unless these are on. Embark Help Center, updated 2026-02-16.";
// Expected only when Secure Boot reads as Off. With the value absent the row says NOT SUPPORTED
// and this note stays away.
const char* const BIOS_NOTE = "Secure Boot can only be switched on in your BIOS/UEFI. Zintra Boost never touches the BIOS.";
// The tail of the page, one entry per drawn label and in drawing order. It does not depend on the
// PC's state, so the tests that compare a whole page append it with concat; a changed word or
// order here must match the page exactly or those tests fail.
const std::vector<std::string> LEFT_OUT_AND_NOTES = {
    "Left out on purpose",
    "Memory Integrity / VBS off",
    "- the most common \"FPS tweak\", but THE FINALS requires it ON",
    "Virtual Machine Platform off",
    "- part of Core isolation, which THE FINALS requires",
    "High / Realtime priority, CPU affinity tools",
    "- can starve audio, voice chat and input; tools that change the running game are blocked by the anti-cheat. Only "
    "the gentle \"above normal\" option is offered (Boost tab, optional)",
    "bcdedit / HPET / timer resolution tweaks",
    "- change boot settings the new anti-cheat checks (Elytra needs kernel debugging off and driver signing on), no "
    "reliable gain",
    "Nagle / TCP tweaks, NetworkThrottlingIndex",
    "- THE FINALS uses UDP, these do nothing for it",
    "Debloat, services off, Defender off",
    "- risky, can break Windows Update or the anti-cheat, no proven FPS gain",
    "NVIDIA Profile Inspector tweaks",
    "- explicitly banned while playing THE FINALS",
    "Good to know",
    "Zintra Boost only changes Windows settings. It does not need to stay open while you play, so close it before "
    "starting the game.",
    "Embark's rules list \"custom overlays\" and overclocking software among third-party tools that can be flagged. "
    "Close those before playing THE FINALS.",
};

const char* const HINT_MI =
    "Where to change it: Windows Security > Device security > Core isolation details > Memory integrity, then restart.";
// Takes the place of HINT_MI when the switch is on but the kernel reports Memory Integrity as not
// running: the user has nothing left to switch, only to restart.
const char* const HINT_MI_RESTART =
    "Where to change it: it is already switched on in Windows Security; it starts running after a restart.";
const char* const HINT_TEST_SIGNING =
    "Where to change it: Command Prompt as administrator, \"bcdedit /set testsigning off\", then restart.";
const char* const HINT_KERNEL_DEBUGGING =
    "Where to change it: Command Prompt as administrator, \"bcdedit /debug off\", then restart.";
// Used only to check that this text is absent from the page.
const char* const HINT_SECURE_BOOT =
    "Where to change it: the UEFI/BIOS setup (Settings > System > Recovery > Advanced startup > Restart now > UEFI "
    "Firmware Settings).";

class FinalsTab : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each TEST_F, so ui_ and redraw_ start fresh, but the
    // simulated PC lives outside the fixture. Without the resets, registry values, files or the
    // clipboard of one test would reach the next.
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }

    // ASSERT_TRUE needs a function that returns void, which is why this helper hands nothing back
    // to the test.
    static void set_hklm(const char* key, const char* name, std::uint32_t value) {
        ASSERT_TRUE(write_value(RegRoot::HKLM, key, name, RegValue::Dword(value)).ok());
    }
    AppState make_app() { return make_test_app(ui_, redraw_); }
    void frame(AppState& app) {
        ui_.frame([&] { update(app, ui_.fonts()); });
    }
    // The click lands where the label stood in the last drawn frame. After something that moves
    // the layout, call frame first, or the click can miss its button.
    bool click(AppState& app, const char* label) {
        return ui_.click(label, [&] { update(app, ui_.fonts()); });
    }
    // Opens the tab through its button and returns what the page shows, from its first heading on.
    std::vector<std::string> open_tab(AppState& app) {
        // The first frame puts the tab button on screen so that it can be clicked; the one after
        // the click draws the page that is read. EXPECT_TRUE is used because the ASSERT macros do
        // not compile in a function that returns a value.
        frame(app);
        EXPECT_TRUE(click(app, "THE FINALS"));
        frame(app);
        return page();
    }
    std::vector<std::string> page() const {
        std::vector<std::string> labels = ui_.labels();
        // Cuts off the labels drawn before the page, such as the tab bar. If the heading is
        // missing, first equals end() and the result is an empty vector, so the caller's
        // comparison fails without reading past the end.
        auto first = std::find(labels.begin(), labels.end(), "Game location");
        std::vector<std::string> shown(first, labels.end());
        shown.erase(std::remove(shown.begin(), shown.end(), ""), shown.end());  // the text field
        return shown;
    }
    // The first list is taken by value and extended, so the shared LEFT_OUT_AND_NOTES passed as
    // the second stays unchanged for the other tests.
    static std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    HeadlessUi ui_{ImVec2(1100.0f, 1400.0f)};
    std::shared_ptr<RedrawSignal> redraw_ = std::make_shared<RedrawSignal>();
};

}  // namespace

TEST_F(FinalsTab, EverythingMet) {
    // Two executables with the same name in different folders: the page prints names without
    // folders and does not merge duplicates, hence "Discovery.exe, Discovery.exe" below.
    sim::add_file(std::string(GAME) + "\\Discovery.exe");
    sim::add_file(std::string(GAME) + "\\Discovery\\Binaries\\Win64\\Discovery.exe");
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850",
                            "InstallLocation", RegValue::Str(GAME)).ok());
    set_hklm(SB_KEY, "UEFISecureBootEnabled", 1);
    set_hklm(MI_KEY, "Enabled", 1);
    // Compared with the 0x3 in NothingMet, this keeps bit 0x1, clears 0x2 and sets 0x400, and both
    // the Memory Integrity and the driver signature rows turn ON. The kernel debugger is not set
    // here, so its row relies on the answer that reset leaves in place.
    sim::set_code_integrity(0x401);
    AppState app = make_app();

    EXPECT_EQ(open_tab(app), concat({"Game location", "Found: C:\\Games\\THE FINALS",
                                     "Game files used for the GPU and priority settings: Discovery.exe, Discovery.exe",
                                     NO_USER_NAME, "Paste", "Use this", "Search again", "Anti-cheat requirements",
                                     MAY_NOT_START,
                                     "ON", "Memory Integrity (Core isolation)", "listed as required by Embark",
                                     "ON", "Driver signature enforcement", "required by the Elytra anti-cheat",
                                     "ON", "Kernel debugging off", "required by the Elytra anti-cheat",
                                     "ON", "Secure Boot", "required if your PC supports it",
                                     "Open Core isolation settings", "Check again"},
                                    LEFT_OUT_AND_NOTES));
    EXPECT_TRUE(ui_.find("THE FINALS")) << "the tab bar is still drawn";
}

TEST_F(FinalsTab, NothingMet) {
    set_hklm(SB_KEY, "UEFISecureBootEnabled", 0);
    set_hklm(MI_KEY, "Enabled", 0);
    sim::set_code_integrity(0x3);  // test signing, no HVCI
    sim::set_kernel_debugger(true);
    AppState app = make_app();

    // Each unmet row is followed by its hint, except Secure Boot, whose advice comes as the BIOS
    // note after the two buttons. No file or uninstall entry was added, so the "not found" text
    // replaces the "Found:" and game files lines.
    EXPECT_EQ(open_tab(app), concat({"Game location", NOT_FOUND, NO_USER_NAME, "Paste", "Use this", "Search again",
                                     "Anti-cheat requirements", MAY_NOT_START,
                                     "OFF", "Memory Integrity (Core isolation)", "listed as required by Embark", HINT_MI,
                                     "OFF", "Driver signature enforcement", "required by the Elytra anti-cheat",
                                     HINT_TEST_SIGNING,
                                     "OFF", "Kernel debugging off", "required by the Elytra anti-cheat",
                                     HINT_KERNEL_DEBUGGING,
                                     "OFF", "Secure Boot", "required if your PC supports it",
                                     "Open Core isolation settings", "Check again", BIOS_NOTE},
                                    LEFT_OUT_AND_NOTES));
    // Only the BIOS note says where Secure Boot is switched on: the row has no hint of its own.
    EXPECT_FALSE(ui_.shows(HINT_SECURE_BOOT));
}

// The folder row's text field has the deepest background, not the check boxes' fill.
TEST_F(FinalsTab, GameFolderFieldHasTheTextFieldBackground) {
    AppState app = make_app();
    open_tab(app);
    const DrawnItem* paste = ui_.find("Paste");
    // Fatal on purpose: the lines below dereference paste.
    ASSERT_NE(paste, nullptr);
    // The field ends one item spacing left of the button, on the same line and as high.
    const ImRect field_end(ImVec2(paste->rect.Min.x - 60.0f, paste->rect.Min.y - 1.0f),
                           ImVec2(paste->rect.Min.x - 1.0f, paste->rect.Max.y + 1.0f));
    // Samples a narrow strip beside the button: with the button's left edge at x = 300 it covers x
    // 240 to 299, and one pixel more than the button's height above and below.
    const std::vector<ImU32> colours = ui_.colours_in(field_end);
    EXPECT_TRUE(drawn::has_colour(colours, IM_COL32(10, 10, 10, 255)));
    // has_colour only tells whether a colour occurs somewhere in the list, so finding the dark
    // background is not enough; the check box fill must also be absent.
    EXPECT_FALSE(drawn::has_colour(colours, IM_COL32(60, 60, 60, 255)));

    // Hovered, it keeps that background (not the check boxes' hover fill).
    ImGui::GetIO().MousePos = ImVec2(paste->rect.Min.x - 100.0f, paste->rect.GetCenter().y);
    // The mouse is moved before drawing because widgets test for hover while they are being
    // submitted. It sits 100 pixels left of the button, outside the sampled strip but on the same
    // field.
    frame(app);
    frame(app);
    const std::vector<ImU32> hovered = ui_.colours_in(field_end);
    EXPECT_TRUE(drawn::has_colour(hovered, IM_COL32(10, 10, 10, 255)));
    EXPECT_FALSE(drawn::has_colour(hovered, IM_COL32(70, 70, 70, 255)));
}

TEST_F(FinalsTab, WindowsAnswersNothing) {
    // After a reset both kernel queries still give an answer, so each has to be silenced
    // explicitly. The registry needs no such step, as its values are simply absent.
    sim::set_code_integrity(std::nullopt);
    sim::set_kernel_debugger(std::nullopt);
    AppState app = make_app();

    // Memory Integrity falls back to the (absent) switch; the kernel rows are left out; Secure Boot
    // is not supported rather than off, so no BIOS note.
    EXPECT_EQ(open_tab(app), concat({"Game location", NOT_FOUND, NO_USER_NAME, "Paste", "Use this", "Search again",
                                     "Anti-cheat requirements", MAY_NOT_START,
                                     "OFF", "Memory Integrity (Core isolation)", "listed as required by Embark", HINT_MI,
                                     "NOT SUPPORTED", "Secure Boot", "required if your PC supports it",
                                     "Open Core isolation settings", "Check again"},
                                    LEFT_OUT_AND_NOTES));
}

// The kernel's answer decides when there is one; the switch counts only when that answer is
// Unknown. So Unknown with the switch on gives ON, while Off with the switch on stays OFF and
// merely changes the hint.
TEST(RequirementRows, MemoryIntegrityStatesAndTheirColours) {
    struct Case {
        TriState hvci;
        bool switched_on;
        const char* state;
        Tone tone;
        const char* hint;
    };
    const Case cases[] = {
        {TriState::On, false, "ON", Tone::Green, ""},
        {TriState::Unknown, true, "ON", Tone::Green, ""},
        {TriState::Unknown, false, "OFF", Tone::Red, HINT_MI},
        {TriState::Off, true, "OFF", Tone::Red, HINT_MI_RESTART},  // the kernel's answer wins over the switch
        {TriState::Off, false, "OFF", Tone::Red, HINT_MI},
    };
    for (const Case& c : cases) {
        Readiness r;
        r.hvci_running = c.hvci;
        r.mi_switched_on = c.switched_on;
        // Memory Integrity is the first row and Secure Boot the last, which front() and back()
        // rely on here and below. The row is copied, so it does not depend on the returned list
        // staying alive.
        const RequirementRow row = requirement_rows(r).front();
        // state and hint are C strings, so EXPECT_STREQ compares their text where EXPECT_EQ would
        // compare addresses.
        EXPECT_STREQ(row.state, c.state);
        EXPECT_EQ(row.tone, c.tone);
        EXPECT_STREQ(row.hint, c.hint);
    }
    // With no fact filled in, Secure Boot is neither met nor failed, so its row is grey and not
    // red.
    Readiness grey;
    EXPECT_EQ(requirement_rows(grey).back().tone, Tone::Grey);
}

TEST(GameFilesLine, NamesAfterTheLastBackslash) {
    // An empty list still yields the introduction with its trailing space. finals_page avoids
    // showing that by leaving game_files empty when there is no game, as the next test checks.
    EXPECT_EQ(game_files_line({}), "Game files used for the GPU and priority settings: ");
    EXPECT_EQ(game_files_line({"D:\\G\\Discovery.exe", "D:\\G\\Discovery\\Binaries\\Win64\\Discovery-e.exe"}),
              "Game files used for the GPU and priority settings: Discovery.exe, Discovery-e.exe");
}

TEST(FinalsPage, FoundLineAndGameFilesFromTheSlice) {
    GameSlice game;
    FinalsPage page = finals_page(game, Readiness{});
    EXPECT_FALSE(page.found);
    EXPECT_EQ(page.game_files, "");
    EXPECT_FALSE(page.bios_note);

    game.folder = "D:\\G";
    game.exes = {"D:\\G\\Discovery.exe"};
    Readiness off;
    // Off, not merely "not On", brings the BIOS note: the default Readiness above gives none.
    off.secure_boot = TriState::Off;
    page = finals_page(game, off);
    EXPECT_EQ(page.found, std::optional<std::string>("Found: D:\\G"));
    EXPECT_EQ(page.game_files, "Game files used for the GPU and priority settings: Discovery.exe");
    EXPECT_TRUE(page.bios_note);
    EXPECT_STREQ(page.requirements.back().state, "OFF");
}

// The page draws the executables found when the folder was set; opening the tab looks again.
TEST_F(FinalsTab, GameFilesAreLookedForWhenTheFolderIsSetNotOnEveryFrame) {
    sim::add_file(std::string(GAME) + "\\Discovery.exe");
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850",
                            "InstallLocation", RegValue::Str(GAME)).ok());
    AppState app = make_app();
    open_tab(app);
    EXPECT_TRUE(ui_.shows("Game files used for the GPU and priority settings: Discovery.exe"));

    sim::add_file(std::string(GAME) + "\\Discovery\\Binaries\\Win64\\Discovery.exe");
    // A plain frame must keep the old list although the second file now exists. Only the click on
    // the tab searches the folder again, and one more frame is needed to draw the result.
    frame(app);
    EXPECT_TRUE(ui_.shows("Game files used for the GPU and priority settings: Discovery.exe"));
    ASSERT_TRUE(click(app, "THE FINALS"));
    frame(app);
    EXPECT_TRUE(ui_.shows("Game files used for the GPU and priority settings: Discovery.exe, Discovery.exe"));
}

TEST_F(FinalsTab, FolderRowPasteUseThisAndSearchAgain) {
    AppState app = make_app();
    open_tab(app);

    // Paste trims the outer spaces and the line break but keeps the quotes. "Use this" then
    // accepts the quoted path to an exe, takes its folder and writes the clean folder back into
    // the input.
    sim::set_clipboard(u"  \"D:\\Games\\THE FINALS\\Discovery.exe\"\r\n");
    ASSERT_TRUE(click(app, "Paste"));
    EXPECT_EQ(app.game.folder_input, "\"D:\\Games\\THE FINALS\\Discovery.exe\"");

    ASSERT_TRUE(click(app, "Use this"));  // nothing there yet
    EXPECT_FALSE(app.game.folder);
    // Must be fatal, since the next lines read through app.status.
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "No THE FINALS exe files found there");
    EXPECT_FALSE(app.status->ok);

    sim::add_file("D:\\Games\\THE FINALS\\Discovery.exe");
    ASSERT_TRUE(click(app, "Use this"));
    // The new folder and the status are checked only after the engine's commands have finished,
    // not straight after the click.
    finish_engine_commands(ui_, app);
    EXPECT_EQ(app.game.folder, std::optional<std::string>("D:\\Games\\THE FINALS"));
    EXPECT_EQ(app.game.folder_input, "D:\\Games\\THE FINALS");
    EXPECT_EQ(app.status->text, "Game folder saved");
    EXPECT_TRUE(app.status->ok);
    frame(app);
    EXPECT_TRUE(ui_.shows("Found: D:\\Games\\THE FINALS"));
    EXPECT_TRUE(ui_.shows("Game files used for the GPU and priority settings: Discovery.exe"));

    sim::set_clipboard(std::nullopt);  // no text: nothing changes
    ASSERT_TRUE(click(app, "Paste"));
    EXPECT_EQ(app.game.folder_input, "D:\\Games\\THE FINALS");

    ASSERT_TRUE(click(app, "Search again"));  // the search cannot find a pasted D:\Games folder
    finish_engine_commands(ui_, app);
    // A failed search does not keep the earlier choice: it clears both the saved folder and the
    // input text.
    EXPECT_FALSE(app.game.folder);
    EXPECT_EQ(app.game.folder_input, "");
    EXPECT_EQ(app.status->text, "Still not found: paste the folder");
    EXPECT_FALSE(app.status->ok);

    // No uninstall entry is written in this test, so the search has to find this folder by its
    // place in a Steam library on another drive.
    sim::add_file("E:\\SteamLibrary\\steamapps\\common\\THE FINALS\\Discovery.exe");
    // Already on the high-performance GPU there: the search's scan must see it in the folder it found.
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\DirectX\\UserGpuPreferences",
                            "E:\\SteamLibrary\\steamapps\\common\\THE FINALS\\Discovery.exe",
                            RegValue::Str("GpuPreference=2;")).ok());
    frame(app);  // the page got shorter: the button moved up
    ASSERT_TRUE(click(app, "Search again"));
    finish_engine_commands(ui_, app);
    EXPECT_EQ(app.game.folder, std::optional<std::string>("E:\\SteamLibrary\\steamapps\\common\\THE FINALS"));
    EXPECT_EQ(app.status->text, "THE FINALS found");
    EXPECT_TRUE(app.status->ok);
    const TweakEngine& engine = app.tweaks.engine;
    // states is indexed by position in the catalog, so the id is translated first; value() throws
    // if the catalog has no such id. Active shows that the preference stored under the exe's full
    // path was matched to the folder just found.
    EXPECT_EQ(engine.states[tweak_index(engine.catalog, "finals_gpu").value()], TweakState::Active);
}

TEST_F(FinalsTab, CheckAgainAndCoreIsolationButton) {
    AppState app = make_app();
    open_tab(app);
    EXPECT_FALSE(ui_.shows(BIOS_NOTE));

    set_hklm(SB_KEY, "UEFISecureBootEnabled", 0);
    frame(app);
    EXPECT_FALSE(ui_.shows(BIOS_NOTE)) << "nothing is read again without a click";
    ASSERT_TRUE(click(app, "Check again"));
    // The fresh reading arrives through the engine's commands, so they must finish before the
    // frame that is expected to show the note.
    finish_engine_commands(ui_, app);
    frame(app);
    EXPECT_TRUE(ui_.shows(BIOS_NOTE));
    EXPECT_FALSE(app.status) << "Check again sets no status line";

    ASSERT_TRUE(click(app, "Open Core isolation settings"));
    // Comparing the whole list also proves that nothing else was opened, neither by the earlier
    // clicks nor twice by this one.
    EXPECT_EQ(sim::opened_targets(), std::vector<std::string>{"windowsdefender://coreisolation"});
}

TEST_F(FinalsTab, TabButtonsRunTheReadinessChecksAgain) {
    AppState app = make_app();
    frame(app);
    set_hklm(SB_KEY, "UEFISecureBootEnabled", 1);
    ASSERT_TRUE(click(app, "Boost"));
    // Opening Boost reads nothing again, so the value written just before is not seen yet. THE
    // FINALS and Overview do read again, and the new state is in app right after the click,
    // without another frame.
    EXPECT_EQ(app.pc_facts.readiness.secure_boot, TriState::Unknown);
    ASSERT_TRUE(click(app, "THE FINALS"));
    EXPECT_EQ(app.pc_facts.readiness.secure_boot, TriState::On);
    set_hklm(SB_KEY, "UEFISecureBootEnabled", 0);
    ASSERT_TRUE(click(app, "Overview"));
    EXPECT_EQ(app.pc_facts.readiness.secure_boot, TriState::Off);
}

TEST_F(FinalsTab, RestartNoticeWhenMemoryIntegrityWaitsForARestart) {
    const char* notice = "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview).";
    // The switch is on while the kernel, by its answer after a reset, is not running Memory
    // Integrity; the two together bring up the notice.
    set_hklm(MI_KEY, "Enabled", 1);
    AppState app = make_app();  // the kernel says HVCI is not running
    frame(app);
    EXPECT_TRUE(ui_.shows(notice));

    sim::set_code_integrity(std::nullopt);  // running state unknown: no restart is suggested
    // Clicking Overview makes the app ask the kernel again. The switch is still on, so only the
    // missing answer can take the notice away.
    ASSERT_TRUE(click(app, "Overview"));
    frame(app);
    EXPECT_FALSE(ui_.shows(notice));
}
