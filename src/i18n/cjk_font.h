#pragma once
// The Chinese font the window borrows from Windows: the embedded fonts have Latin and Cyrillic
// letters only. Found by its name in Windows' font list, so that a PC whose fonts live elsewhere
// (or a per-user install) is found too.
#include <optional>
#include <string>

struct FontFile {
    std::string name;  // as Windows lists it: "Microsoft YaHei & Microsoft YaHei UI (TrueType)"
    std::string path;
    int face = 0;      // within a .ttc collection
};

// Microsoft YaHei (Windows 7 and later), else DengXian (Windows 10 and 11), else SimSun or SimHei;
// nothing when none of them is installed.
std::optional<FontFile> find_cjk_font();
