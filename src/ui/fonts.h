#pragma once
// The fonts the views use: one proportional face at the sizes the views ask for, one monospace.
#include <cstddef>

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

// Clears `atlas` and adds every font at `scale` (pixels per point). With no bytes the toolkit's
// built-in font stands in, so the set is always complete.
FontSet build_fonts(ImFontAtlas& atlas, FontBytes sans, FontBytes mono, float scale);
