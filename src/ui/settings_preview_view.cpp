#include "ui/settings_preview_view.h"

#include "imgui.h"
#include "ui/change_preview.h"
#include "ui/fonts.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

void draw_settings_preview(const SettingsPreviewPage& page, const FontSet& fonts, BoostClicks& clicks) {
    const float scale = fonts.scale;
    {
        GroupFrame frame(6.0f, scale);
        draw_text_strong(page.title, palette().title, nullptr, frame.wrap_at());
        for (const PreviewList& list : page.lists) {
            draw_text_wrapped(list.heading, Tone::Plain, frame.wrap_at(), fonts.size15);
            for (const std::string& line : list.lines)
                draw_text_wrapped("  " + line, Tone::Weak, frame.wrap_at());
        }
        if (page.lists.empty())
            draw_text_wrapped(page.texts->text("settings.sets_nothing"), Tone::Weak, frame.wrap_at());
        clicks.apply_settings = push_button(page.apply_label + "###apply_settings", scale, page.apply_enabled, true);
        draw_preview_tooltip(page.apply_preview, scale);
        ImGui::SameLine();
        clicks.close_settings = push_button(page.texts->text("settings.cancel"), scale);
    }
    vertical_space(6.0f, scale);
}
