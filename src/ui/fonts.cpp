/*
 * Sorts the characters to be shown into two glyph range lists, one for the proportional and
 * monospace faces and one for the CJK face, then adds each font size to the atlas and builds it.
 * The atlas holds only pointers to the range lists, which are locals of build_fonts, so the build
 * has to finish before that function returns. Order matters for CJK as well: a merge goes into the
 * font added last.
 */
#include "ui/fonts.h"

#include "imgui.h"
#include "imgui_internal.h"

namespace {

const ImWchar LATIN_1[] = {0x0020, 0x00FF, 0};

struct GlyphRanges {
    // Zero-terminated lists of first/last pairs, as ImGui expects. BuildRanges writes the
    // terminator even when no character was added, so a list with nothing in it starts with 0.
    ImVector<ImWchar> text, cjk;
};

GlyphRanges glyph_ranges(const std::string& characters) {
    ImFontGlyphRangesBuilder text, cjk;
    text.AddRanges(LATIN_1);
    const char* at = characters.c_str();
    const char* end = at + characters.size();
    while (at < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, at, end);
        // A step of zero would keep the loop on the same byte for ever.
        if (length <= 0)
            break;
        at += length;
        (is_cjk_character(c) ? cjk : text).AddChar(static_cast<ImWchar>(c));
    }
    GlyphRanges ranges;
    text.BuildRanges(&ranges.text);
    cjk.BuildRanges(&ranges.cjk);
    return ranges;
}

ImFont* add_font(ImFontAtlas& atlas, FontBytes bytes, float points, float scale, const ImWchar* ranges) {
    // AddFontDefault takes no size, so it goes in through the config; `ranges` is not used for the
    // built-in font.
    if (!bytes.data || bytes.size == 0) {
        ImFontConfig config;
        config.SizePixels = points * scale;
        return atlas.AddFontDefault(&config);
    }
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes belong to the executable image
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromMemoryTTF(const_cast<void*>(bytes.data), static_cast<int>(bytes.size),
                                      points * scale, &config, ranges);
}

// The CJK glyphs into the font added just before, at its size. Ideographs are wide and square:
// they need no horizontal oversampling, which would double their room in the atlas.
void merge_cjk(ImFontAtlas& atlas, const FontSources& sources, float points, float scale, const ImWchar* ranges) {
    // With Latin-1 alone the list starts with its terminator, and the font just added stays as it
    // is.
    if (!sources.cjk.data || sources.cjk.size == 0 || !ranges || !ranges[0])
        return;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the mapped file outlives the atlas's build
    config.MergeMode = true;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.FontNo = sources.cjk_face;
    atlas.AddFontFromMemoryTTF(const_cast<void*>(sources.cjk.data), static_cast<int>(sources.cjk.size),
                               points * scale, &config, ranges);
}

}  // namespace

bool is_cjk_character(unsigned int c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

FontSet build_fonts(ImFontAtlas& atlas, const FontSources& sources, float scale) {
    atlas.Clear();
    const GlyphRanges ranges = glyph_ranges(sources.characters);
    const ImWchar* text = ranges.text.Data;
    const ImWchar* cjk = ranges.cjk.empty() ? nullptr : ranges.cjk.Data;
    // Adds and merges in one step, so that no other font can come between the two. At scale 1.5
    // the normal 14 points become 21 pixels.
    const auto sans = [&](float points, bool with_cjk) {
        ImFont* font = add_font(atlas, sources.sans, points, scale, text);
        if (with_cjk)
            merge_cjk(atlas, sources, points, scale, cjk);
        return font;
    };
    FontSet set;
    set.scale = scale;
    set.normal = sans(NORMAL_FONT_POINTS, true);  // first font: the default
    set.size12 = sans(12.0f, true);
    set.small_text = sans(SMALL_FONT_POINTS, true);
    set.size15 = sans(15.0f, true);
    set.size16 = sans(16.0f, true);
    set.size20 = sans(20.0f, true);
    set.size30 = sans(30.0f, false);
    set.mono = add_font(atlas, sources.mono, NORMAL_FONT_POINTS, scale, text);
    atlas.Build();
    return set;
}

FontSet build_fonts(ImFontAtlas& atlas, FontBytes sans, FontBytes mono, float scale) {
    FontSources sources;
    sources.sans = sans;
    sources.mono = mono;
    return build_fonts(atlas, sources, scale);
}
