// Short texts Windows hands over: a graphics driver's date and version, the Windows version
// values, the update server's version text, and a folder pasted or typed by the user.
#include <string>

#include "fuzz/feeds.h"
#include "fuzz/fuzz_input.h"
#include "game/folder_input.h"
#include "game/locator.h"
#include "platform/clipboard.h"
#include "sim/sim_pc.h"
#include "sysfacts/adapters.h"
#include "sysfacts/windows_version.h"
#include "text/unicode.h"
#include "ui/overview_checks.h"
#include "updater/version.h"

namespace {

const char* const GAME_EXE = "C:\\Games\\THE FINALS\\Discovery\\Binaries\\Win64\\Discovery.exe";

std::string part_or_empty(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

void check_folder_input(const std::string& input) {
    const std::string cleaned = cleaned_folder_input(input);
    fuzz_check(cleaned.empty() || (cleaned.front() != '"' && cleaned.back() != '"'),
               "the cleaned folder text keeps a double quote at its ends");
    if (std::optional<std::string> folder = accepted_game_folder(input)) {
        fuzz_check(!find_game_exes(*folder).empty(), "an accepted game folder holds no game executable");
        fuzz_check(cleaned.compare(0, folder->size(), *folder) == 0, "the accepted folder is not above the input");
    }
}

}  // namespace

void feed_version_texts(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split_parts(data, size);
    const std::string date_text = part_or_empty(parts, 0);
    const std::optional<DriverDate> date = parse_driver_date(date_text);
    if (date) {
        // The parts read back from their plain decimal form: nothing is read that was not written.
        const std::string plain = std::to_string(date->month) + "-" + std::to_string(date->day) + "-" +
                                  std::to_string(date->year);
        fuzz_check(parse_driver_date(plain) == date, "a driver date does not read back from its numbers");
    }

    // The Overview's adapter row shows the date and the version text as read.
    PcFacts facts;
    facts.gpus.push_back(GpuInfo{"Graphics", part_or_empty(parts, 1), date});
    LiveReadings live;
    live.year = 2026;
    live.month = 12;
    for (const CheckLine& row : pc_check_rows(facts, false, live))
        fuzz_check(!row.label.empty(), "an Overview row without a label");

    const std::string windows = windows_version_text(part_or_empty(parts, 2), part_or_empty(parts, 3), part_or_empty(parts, 4));
    fuzz_check(windows.rfind("Windows 1", 0) == 0, "the Windows version text does not name Windows");

    const std::string offered = part_or_empty(parts, 5);
    fuzz_check(!version_numbers(offered).empty(), "a version text gives no numbers");
    fuzz_check(!(is_newer_version(offered, "0.10.0") && is_newer_version("0.10.0", offered)),
               "two versions are newer than each other");
}

void feed_folder_text(const std::uint8_t* data, std::size_t size) {
    sim::reset_disks();
    sim::add_file(GAME_EXE);

    // Paste: the clipboard's UTF-16 units as Windows keeps them.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); i++)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    sim::set_clipboard(units);
    const std::string pasted = clipboard_folder_text(clipboard_units().value_or(u""));
    fuzz_check(is_valid_utf8(pasted), "the pasted folder text is not valid UTF-8");
    fuzz_check(trim_text(pasted) == pasted, "the pasted folder text keeps white space at its ends");
    fuzz_check(utf8_to_utf16(pasted).size() <= CLIPBOARD_UNITS_KEPT, "the pasted folder text is longer than kept");
    check_folder_input(pasted);

    // Typed: the field's text as it stands.
    check_folder_input(utf8_lossy(std::string_view(reinterpret_cast<const char*>(data), size)));
}
