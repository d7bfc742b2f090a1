/*
 * Finds the folder the game is installed in by trying candidates in a fixed order and returning
 * the first one where find_game_exes finds an executable. Steam comes first: registry values give
 * its roots, each root's libraryfolders.vdf adds libraries, and a library's app manifest adds a
 * folder name to try. The uninstall entries follow, then fixed folders on drives C to Z. A missing
 * registry value or unreadable file only shortens the list of candidates, and nothing is kept
 * between calls.
 */
#include "game/locator.h"

#include <set>

#include "platform/files.h"
#include "platform/paths.h"
#include "reg/registry.h"
#include "text/unicode.h"

namespace {

const char* const COMMON_FOLDERS[] = {
    "SteamLibrary\\steamapps\\common\\THE FINALS",
    "Steam\\steamapps\\common\\THE FINALS",
    "Games\\SteamLibrary\\steamapps\\common\\THE FINALS",
    "Program Files\\Epic Games\\THEFINALS",
};

// Empty parts are dropped, so doubled and trailing separators make no difference: C:\Games\\X/ and
// C:/Games/X both give C:, Games and X.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Adds the path unless it names a folder already listed; `listed` holds the components of every
// path in the list, so that a long library file costs one look-up per line.
void append_unique(std::vector<std::string>& list, std::set<std::vector<std::string>>& listed,
                   const std::string& path) {
    // The insertion reports false for components already in the set, so the first spelling met is
    // the one that stays in the list.
    if (listed.insert(components(path)).second)
        list.push_back(path);
}

// Lines of a UTF-8 text file, trimmed; nothing when it cannot be read or is not valid UTF-8.
std::optional<std::vector<std::string>> text_lines(const std::string& path) {
    std::optional<std::string> bytes = read_file(path);
    if (!bytes || utf8_lossy(*bytes) != *bytes)
        return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= also takes the piece after the last line break: "a\n" gives "a" and an empty line,
    // and an empty file gives one empty line.
    while (start <= bytes->size()) {
        size_t end = bytes->find('\n', start);
        if (end == std::string::npos)
            end = bytes->size();
        std::string line = bytes->substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(trim_text(line));
        start = end + 1;
    }
    return lines;
}

// The fourth piece of a line split at double quotes: the value of `"key"  "value"`.
std::optional<std::string> quoted_value(const std::string& line, const std::string& quoted_key) {
    // The key is passed with its quotes and must open the line, which works on indented lines
    // because text_lines has trimmed them.
    if (line.size() < quoted_key.size() || line.compare(0, quoted_key.size(), quoted_key) != 0)
        return std::nullopt;
    std::vector<std::string> pieces;
    size_t start = 0;
    // Splitting `"path"  "D:\\Games"` gives an empty piece, path, the two blanks, D:\\Games and
    // another empty piece, so the value has index 3.
    for (;;) {
        const size_t quote = line.find('"', start);
        pieces.push_back(line.substr(start, quote == std::string::npos ? std::string::npos : quote - start));
        if (quote == std::string::npos)
            break;
        start = quote + 1;
    }
    if (pieces.size() < 4)
        return std::nullopt;
    return pieces[3];
}

// Undoes the doubling in libraryfolders.vdf, where D:\Games is written D:\\Games. A single
// backslash stays, and three in a row become two.
std::string unescape_backslashes(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        out += text[i];
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\')
            i++;
    }
    return out;
}

// The manifest's installdir goes in front of the two fixed names and is tried first; without a
// readable manifest those two are still tried.
std::optional<std::string> game_in_library(const std::string& library) {
    const std::string steamapps = join_path(library, "steamapps");
    std::vector<std::string> names = {"THE FINALS", "The Finals"};
    if (auto lines = text_lines(join_path(steamapps, "appmanifest_2073850.acf")))
        for (const std::string& line : *lines)
            if (line.size() >= 12)
                if (std::optional<std::string> dir = quoted_value(line, "\"installdir\""))
                    names.insert(names.begin(), *dir);
    for (const std::string& name : names) {
        const std::string candidate = join_path(join_path(steamapps, "common"), name);
        if (!find_game_exes(candidate).empty())
            return candidate;
    }
    return std::nullopt;
}

}  // namespace

bool same_path(const std::string& a, const std::string& b) {
    return components(a) == components(b);
}

std::vector<std::string> steam_roots() {
    std::vector<std::string> roots;
    std::set<std::vector<std::string>> listed;
    const struct {
        RegRoot root;
        const char* path;
        const char* name;
    } places[] = {
        {RegRoot::HKCU, "Software\\Valve\\Steam", "SteamPath"},
        {RegRoot::HKLM, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
        {RegRoot::HKLM, "SOFTWARE\\Valve\\Steam", "InstallPath"},
    };
    for (const auto& place : places) {
        const RegValue value = read_value(place.root, place.path, place.name);
        if (value.kind != RegValue::Kind::Str)
            continue;
        std::string path = value.str;
        // SteamPath is commonly written with forward slashes. The comparison would accept them,
        // but the path is also handed on as text.
        for (char& c : path)
            if (c == '/')
                c = '\\';
        append_unique(roots, listed, path);
    }
    // Added unconditionally, so there is at least one root. If the registry gave the same folder,
    // steam_libraries drops the repeat.
    roots.push_back("C:\\Program Files (x86)\\Steam");
    return roots;
}

std::vector<std::string> steam_libraries(const std::vector<std::string>& roots) {
    std::vector<std::string> libraries;
    std::set<std::vector<std::string>> listed;
    for (const std::string& root : roots) {
        // A root is a library itself. Adding it before its file is read keeps it in the list when
        // that file is unreadable.
        append_unique(libraries, listed, root);
        auto lines = text_lines(join_path(join_path(root, "steamapps"), "libraryfolders.vdf"));
        if (!lines)
            continue;
        for (const std::string& line : *lines)
            if (line.size() >= 6)
                if (std::optional<std::string> folder = quoted_value(line, "\"path\""))
                    append_unique(libraries, listed, unescape_backslashes(*folder));
    }
    return libraries;
}

std::optional<std::string> locate_game() {
    for (const std::string& library : steam_libraries(steam_roots()))
        if (std::optional<std::string> found = game_in_library(library))
            return found;

    for (const char* uninstall : {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850",
                                  "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850"}) {
        const RegValue location = read_value(RegRoot::HKLM, uninstall, "InstallLocation");
        // An empty location falls through here too, because find_game_exes returns nothing for an
        // empty folder.
        if (location.kind == RegValue::Kind::Str && !find_game_exes(location.str).empty())
            return location.str;
    }

    // 24 letters times four folders make at most 96 candidates.
    for (char letter = 'C'; letter <= 'Z'; letter++)
        for (const char* folder : COMMON_FOLDERS) {
            const std::string candidate = std::string(1, letter) + ":\\" + folder;
            if (!find_game_exes(candidate).empty())
                return candidate;
        }
    return std::nullopt;
}
