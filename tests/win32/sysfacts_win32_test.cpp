/*
 * Compares readings of the PC with what the machine or the test itself can vouch for. Hardware
 * values are held to bounds and relations, since they differ from one machine to the next, while
 * the kernel, clipboard and probe checks expect exact answers. Both clipboard tests go through the
 * one system clipboard, so each open has to be paired with a close before other code can use it.
 * The probe test passes its input through environment variables, which the started process
 * inherits.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "sysfacts/kernel_security.h"
#include "platform/clipboard.h"
#include "sysfacts/display_modes.h"
#include "sysfacts/disks.h"
#include "sysfacts/live_readings.h"
#include "sysfacts/machine.h"
#include "sysfacts/probe.h"

TEST(MachineReadings, ProcessorsMemoryPowerAndDisks) {
    EXPECT_GE(logical_processor_count(), 1u);
    const std::optional<std::uint64_t> memory = installed_memory_bytes();
    ASSERT_TRUE(memory);
    // The floor of 268435456 bytes also catches a wrong unit: 8 GB given in kilobytes would be
    // 8388608 and fail here.
    EXPECT_GT(*memory, 256ull * 1024 * 1024);
    EXPECT_TRUE(power_status());

    const std::optional<DiskSpace> c = disk_space('C');
    ASSERT_TRUE(c);
    EXPECT_GT(c->total_gb, 0.0);
    // An empty volume may have all its space free, so equality is allowed.
    EXPECT_LE(c->free_gb, c->total_gb);
    EXPECT_FALSE(disk_space('Q'));  // no such drive in the test prefix
}

TEST(DisplayModes, ModeListIsReadWhenADisplayExists) {
    const std::optional<DisplayMode> current = current_display_mode();
    if (!current)
        GTEST_SKIP() << "no display";
    EXPECT_GT(current->width, 0u);
    EXPECT_TRUE(display_mode_at(0));
    // An index far past the end of the mode list gives an empty answer, not a mode.
    EXPECT_FALSE(display_mode_at(1000000));
}

TEST(KernelSecurity, NtQuerySystemInformationIsFoundAndAnswers) {
    // Wine answers both classes: no debugger, and options without test signing.
    EXPECT_EQ(kernel_debugger_enabled(), std::optional<bool>(false));
    const std::optional<std::uint32_t> options = code_integrity_options();
    ASSERT_TRUE(options);
    // Only this bit is compared; the other option bits may differ between systems.
    EXPECT_EQ(*options & 0x2u, 0u);
}

TEST(Clipboard, UnicodeTextUpToItsNul) {
    const wchar_t text[] = L"  D:\\Games\\THE FINALS\\Discovery.exe \u00e9";
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // SetClipboardData needs a movable block. The size is in bytes with the NUL included: 38 units
    // of 2 bytes make 76.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
    ASSERT_TRUE(memory);
    std::memcpy(::GlobalLock(memory), text, sizeof(text));
    ::GlobalUnlock(memory);
    ASSERT_TRUE(::SetClipboardData(CF_UNICODETEXT, memory));  // the clipboard owns it now
    ::CloseClipboard();

    const std::optional<std::u16string> units = clipboard_units();
    ASSERT_TRUE(units);
    // The leading spaces and the closing NUL are both part of the answer: 37 units of text and one
    // more for the NUL.
    EXPECT_EQ(*units, std::u16string(u"  D:\\Games\\THE FINALS\\Discovery.exe \u00e9", 37) + u'\0');
}

// The text the program copies ("Copy report", the History tab) lands whole, NUL-ended and in a
// block that holds it, owned by the program's active window.
TEST(Clipboard, CopiedTextIsWholeAndEndsWithItsNul) {
    WNDCLASSW type{};
    type.lpfnWndProc = ::DefWindowProcW;
    type.hInstance = ::GetModuleHandleW(nullptr);
    type.lpszClassName = L"ZintraBoostClipboardTest";
    ::RegisterClassW(&type);
    const HWND window = ::CreateWindowExW(0, type.lpszClassName, L"clipboard test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                          nullptr, nullptr, type.hInstance, nullptr);
    // Without a window the test is skipped only when DISPLAY is not set either; with a display,
    // the assertion below reports the failure.
    if (!window && ::GetEnvironmentVariableA("DISPLAY", nullptr, 0) == 0)
        GTEST_SKIP() << "no display to show a window on";  // Wine shows windows only on an X display
    ASSERT_NE(window, nullptr) << "no window (error " << ::GetLastError() << ")";
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetActiveWindow(window);
    ASSERT_EQ(::GetActiveWindow(), window);

    // The empty second text must replace the first one and leave a block with just a NUL.
    for (const char* text : {"2026-12-16 07:40:05 (window) Switch: Game Mode, switched on \xE2\x9C\x93 \xF0\x9F\x8E\xAE", ""}) {
        ASSERT_TRUE(set_clipboard_text(text)) << text;
        ASSERT_TRUE(::OpenClipboard(nullptr));
        EXPECT_EQ(::GetClipboardOwner(), window);
        HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
        ASSERT_NE(memory, nullptr);
        const std::wstring expected = std::string(text).empty()
                                          ? L""
                                          : L"2026-12-16 07:40:05 (window) Switch: Game Mode, switched on \u2713 \U0001F3AE";
        // GlobalSize may round the block up, so this is a lower bound. The game pad takes two
        // units in UTF-16, and size() counts both.
        EXPECT_GE(::GlobalSize(memory), (expected.size() + 1) * sizeof(wchar_t));
        const auto* units = static_cast<const wchar_t*>(::GlobalLock(memory));
        EXPECT_EQ(std::wstring(units, expected.size()), expected);
        EXPECT_EQ(units[expected.size()], L'\0');
        ::GlobalUnlock(memory);
        ::CloseClipboard();
    }
    ::DestroyWindow(window);
}

TEST(Probe, PowerShellStandInFromTheSystemFolderAnswersTheScript) {
    ::SetEnvironmentVariableW(L"ZB_PS_MEDIA", L"C=SSD,D=Unspecified");
    ::SetEnvironmentVariableW(L"ZB_PS_HVCI", L"1");
    const ProbeFacts facts = run_probe({'C', 'D'});
    ::SetEnvironmentVariableW(L"ZB_PS_MEDIA", nullptr);
    ::SetEnvironmentVariableW(L"ZB_PS_HVCI", nullptr);
    // D was reported as Unspecified and gets no entry, so only C is left.
    EXPECT_EQ(facts.media, (std::vector<std::pair<char, std::string>>{{'C', "SSD"}}));
    EXPECT_EQ(facts.hvci_running, TriState::On);
}
