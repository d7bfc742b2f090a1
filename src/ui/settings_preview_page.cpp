#include "ui/settings_preview_page.h"

#include "app/settings_file_actions.h"

#include <algorithm>

namespace {

std::string list_heading(const Texts& texts, const char* heading_id, size_t count) {
    return texts.text("settings.list", {{"heading", texts.text(heading_id)}, {"count", std::to_string(count)}});
}

void add_list(std::vector<PreviewList>& lists, const Texts& texts, const char* heading_id,
              std::vector<std::string> lines) {
    if (lines.empty())
        return;
    const std::string heading = list_heading(texts, heading_id, lines.size());
    lists.push_back(PreviewList{heading, std::move(lines)});
}

std::vector<std::string> titles(const std::vector<Tweak>& catalog, const std::vector<size_t>& indices) {
    std::vector<std::string> lines;
    for (size_t index : indices)
        lines.push_back(catalog[index].title);
    return lines;
}

std::vector<std::string> items(const std::vector<StartupEntry>& entries) {
    std::vector<std::string> lines;
    for (const StartupEntry& entry : entries)
        lines.push_back(entry.name + " (" + entry.source + ")");
    return lines;
}

}  // namespace

std::optional<SettingsPreviewPage> settings_preview_page(const AppState& app) {
    if (!app.opened_settings)
        return std::nullopt;
    const ProfilePlan plan = opened_settings_plan(app);
    const std::vector<Tweak>& catalog = app.tweaks.engine.catalog;
    const Texts& texts = *app.texts;
    SettingsPreviewPage page;
    page.texts = &texts;
    page.title = texts.text("settings.title", {{"path", app.opened_settings->path}});
    const OpenedSettings& opened = *app.opened_settings;
    if (opened.previewed_on == plan.switch_on)
        page.apply_preview = preview_rows(catalog, opened.preview);
    PreviewList switched_on{list_heading(texts, "settings.switched_on", plan.switch_on.size()), {}};
    if (page.apply_preview.empty())
        switched_on.lines = titles(catalog, plan.switch_on);
    for (const PreviewRow& row : page.apply_preview)
        switched_on.lines.push_back(row.text);
    if (!plan.switch_on.empty())
        page.lists.push_back(std::move(switched_on));
    add_list(page.lists, texts, "settings.already_on", titles(catalog, plan.already_on));
    std::vector<std::string> cannot;
    for (const PlanSkip& skip : plan.cannot)
        cannot.push_back(catalog[skip.index].title + ": " + skip.reason);
    add_list(page.lists, texts, "settings.cannot", cannot);
    add_list(page.lists, texts, "settings.switched_back", titles(catalog, plan.switch_off));
    add_list(page.lists, texts, "settings.startup_off", items(plan.startup_off));
    add_list(page.lists, texts, "settings.startup_missing", plan.startup_missing);
    if (const std::optional<std::vector<std::string>>& clean = app.opened_settings->profile.clean) {
        std::vector<std::string> cleaned;
        for (const CleanCategory& category : app.cleaner.categories)
            if (std::find(clean->begin(), clean->end(), category.id) != clean->end())
                cleaned.push_back(category.title);
        add_list(page.lists, texts, "settings.cleaned", cleaned);
    }
    const bool changes = !plan_matches(plan) || app.opened_settings->profile.clean;
    page.apply_label = texts.text(changes ? "settings.apply" : "settings.already_match");
    page.apply_enabled = changes && switches_enabled(app.changes) && !first_scan_pending(app.changes);
    return page;
}
