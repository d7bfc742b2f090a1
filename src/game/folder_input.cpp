#include "game/folder_input.h"

#include "game/locator.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/unicode.h"

namespace {

// Windows opens no path of more UTF-16 units than this.
constexpr size_t LONGEST_WINDOWS_PATH = 32767;

}  // namespace

std::string clipboard_folder_text(const std::u16string& units) {
    size_t length = 0;
    while (length < units.size() && length < CLIPBOARD_UNITS_KEPT && units[length] != 0)
        length++;
    return trim_text(utf16_to_utf8_lossy(units.data(), length));
}

std::string cleaned_folder_input(const std::string& input) {
    std::string path = trim_text(input);
    size_t begin = 0, end = path.size();
    while (begin < end && path[begin] == '"')
        begin++;
    while (end > begin && path[end - 1] == '"')
        end--;
    return path.substr(begin, end - begin);
}

std::optional<std::string> accepted_game_folder(const std::string& input) {
    // Shortened in place one level at a time rather than copied, and a level too long for any
    // folder on Windows is passed over without asking: a long pasted text costs little beyond
    // the levels that Windows could open.
    std::string path = cleaned_folder_input(input);
    size_t units_at_least = character_count(path);
    while (!path.empty()) {
        if (units_at_least <= LONGEST_WINDOWS_PATH && is_directory(path) && !find_game_exes(path).empty())
            return path;
        const size_t parent = parent_length(path);
        if (parent == path.size())
            break;  // the drive root has no parent
        units_at_least -= character_count(std::string_view(path).substr(parent));
        path.resize(parent);
    }
    return std::nullopt;
}
