#include "game/folder_input.h"

#include "game/locator.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/unicode.h"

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
    for (std::string path = cleaned_folder_input(input); !path.empty(); path = parent_path(path)) {
        if (is_directory(path) && !find_game_exes(path).empty())
            return path;
        if (parent_path(path) == path)
            break;  // the drive root has no parent
    }
    return std::nullopt;
}
