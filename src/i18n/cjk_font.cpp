#include "i18n/cjk_font.h"

#include "platform/environment.h"
#include "platform/files.h"
#include "reg/registry.h"

namespace {

const char* const FONTS_KEY = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

struct Candidate {
    const char* name;  // the value's name in the font list
    const char* file;  // Windows' own file name, for a list that lacks the entry
};

// Simplified Chinese faces, best first. YaHei's collection holds YaHei first, then YaHei UI.
const Candidate CANDIDATES[] = {
    {"Microsoft YaHei & Microsoft YaHei UI (TrueType)", "msyh.ttc"},
    {"Microsoft YaHei (TrueType)", "msyh.ttf"},
    {"DengXian (TrueType)", "Deng.ttf"},
    {"SimSun & NSimSun (TrueType)", "simsun.ttc"},
    {"SimHei (TrueType)", "simhei.ttf"},
};

std::string fonts_folder() {
    for (const char* variable : {"WINDIR", "SystemRoot"})
        if (std::optional<std::string> windows = environment_variable(variable); windows && !windows->empty())
            return *windows + "\\Fonts";
    return "C:\\Windows\\Fonts";
}

// A value holds a file name in the Fonts folder, or a whole path (a font installed for one user).
std::string font_path(const std::string& value, const std::string& folder) {
    const bool whole = value.find(":\\") != std::string::npos || value.rfind("\\\\", 0) == 0;
    return whole ? value : folder + "\\" + value;
}

}  // namespace

std::optional<FontFile> find_cjk_font() {
    const std::string folder = fonts_folder();
    for (const Candidate& candidate : CANDIDATES) {
        for (RegRoot root : {RegRoot::HKLM, RegRoot::HKCU}) {
            const RegValue value = read_value(root, FONTS_KEY, candidate.name);
            if (value.kind != RegValue::Kind::Str || value.str.empty())
                continue;
            const std::string path = font_path(value.str, folder);
            if (is_file(path))
                return FontFile{candidate.name, path, 0};
        }
        const std::string path = folder + "\\" + candidate.file;
        if (is_file(path))
            return FontFile{candidate.name, path, 0};
    }
    return std::nullopt;
}
