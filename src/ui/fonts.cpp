/*
 * Rebuilds the font atlas for one display scale and returns its fonts by size. Clearing the atlas
 * destroys the fonts of an earlier call, so the returned FontSet must replace any older one before
 * the next text is drawn.
 */
#include "ui/fonts.h"

#include "imgui.h"

namespace {

ImFont* add_font(ImFontAtlas& atlas, FontBytes bytes, float points, float scale) {
    // Without font bytes ImGui's built-in font stands in at the same pixel size: 12 points at
    // scale 1.5 gives 18 pixels.
    if (!bytes.data || bytes.size == 0) {
        ImFontConfig config;
        config.SizePixels = points * scale;
        return atlas.AddFontDefault(&config);
    }
    ImFontConfig config;
    // With the default of true the atlas would try to free these bytes when it is cleared.
    config.FontDataOwnedByAtlas = false;  // the bytes belong to the executable image
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromMemoryTTF(const_cast<void*>(bytes.data), static_cast<int>(bytes.size),
                                      points * scale, &config);
}

}  // namespace

FontSet build_fonts(ImFontAtlas& atlas, FontBytes sans, FontBytes mono, float scale) {
    atlas.Clear();
    FontSet set;
    set.scale = scale;
    set.normal = add_font(atlas, sans, NORMAL_FONT_POINTS, scale);  // first font: the default
    set.size12 = add_font(atlas, sans, 12.0f, scale);
    set.small_text = add_font(atlas, sans, SMALL_FONT_POINTS, scale);
    set.size15 = add_font(atlas, sans, 15.0f, scale);
    set.size16 = add_font(atlas, sans, 16.0f, scale);
    set.size20 = add_font(atlas, sans, 20.0f, scale);
    set.size30 = add_font(atlas, sans, 30.0f, scale);
    set.mono = add_font(atlas, mono, NORMAL_FONT_POINTS, scale);
    atlas.Build();
    return set;
}
