#pragma once
// The fonts the views use: one proportional face at the sizes the views ask for, one monospace.
#include <cstddef>
#include <string>

struct ImFont;
struct ImFontAtlas;

struct FontSet {
    float scale = 1.0f;  // pixels per point on the current monitor
    ImFont* normal = nullptr;
    ImFont* size12 = nullptr;  // small text
    ImFont* small_text = nullptr;  // badges and short notes beside a title
    ImFont* size15 = nullptr;
    ImFont* size16 = nullptr;
    ImFont* size20 = nullptr;
    ImFont* size30 = nullptr;
    ImFont* mono = nullptr;
};

// A TrueType file in memory that outlives the atlas (an embedded resource).
struct FontBytes {
    const void* data = nullptr;
    std::size_t size = 0;
};

inline constexpr float NORMAL_FONT_POINTS = 14.0f;
inline constexpr float SMALL_FONT_POINTS = 11.0f;

// What the atlas is built from: the embedded faces, a CJK face Windows has (or none), and the
// characters to build glyphs for. Latin-1 is always built, as the live texts (paths, app names)
// mostly need nothing more.
struct FontSources {
    FontBytes sans, mono;
    FontBytes cjk;
    int cjk_face = 0;
    std::string characters;  // UTF-8; those from U+2E80 on come from `cjk`, the others from `sans` and `mono`
};

// Clears `atlas` and adds every font at `scale` (pixels per point). With no bytes the toolkit's
// built-in font stands in, so the set is always complete. The CJK glyphs go into the proportional
// sizes but the largest (the Overview's counts, digits only); without `cjk` they draw as '?'.
FontSet build_fonts(ImFontAtlas& atlas, const FontSources& sources, float scale);
// Latin-1 alone: English.
FontSet build_fonts(ImFontAtlas& atlas, FontBytes sans, FontBytes mono, float scale);

// Whether a character comes from the CJK face (CJK radicals and ideographs, their punctuation,
// full-width forms).
bool is_cjk_character(unsigned int code_point);
