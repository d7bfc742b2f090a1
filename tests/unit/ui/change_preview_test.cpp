// The rows of "What will change": each tweak's title, then what its switch would do, one row of
// the four kinds, in the words the list and its tooltip show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tweaks/catalog.h"
#include "ui/change_preview.h"

namespace {

std::string shown(const std::vector<PreviewRow>& rows) {
    std::string text;
    for (const PreviewRow& row : rows)
        text += (row.tweak ? "[T] " : "") + std::string(row.problem ? "[!] " : "") + row.text + "\n";
    return text;
}

}  // namespace

TEST(ChangePreview, EachTweakShowsItsChangesOrWhyItChangesNothing) {
    const std::vector<Tweak>& tweaks = catalog();
    const auto index = [&](const char* id) { return tweak_index(tweaks, id).value(); };
    const struct {
        const char* what;
        TweakPreview preview;
        const char* rows;
    } cases[] = {
        {"two changes",
         {index("transparency_off"),
          {{"EnableTransparency", "1", "0"}, {"Second setting", "on", "off"}}, "", ""},
         "[T] Transparency effects off\n    EnableTransparency: 1 -> 0\n    Second setting: on -> off\n"},
        {"a switch that would fail", {index("finals_gpu"), {}, "THE FINALS was not found", ""},
         "[T] THE FINALS on the high-performance GPU\n[!]     will not be switched on: THE FINALS was not found\n"},
        {"on with the plan", {index("power_mode_best"), {}, "", "on with Ultimate Performance power plan"},
         "[T] Windows power mode: Best performance\n    on with Ultimate Performance power plan\n"},
        {"nothing to write", {index("game_mode"), {}, "", ""},
         "[T] Game Mode\n    nothing to write: each setting already holds its value\n"},
        {"changes made along with the plan are told, not a failure",
         {index("power_mode_best"), {}, "Windows only allows the power mode on the Balanced power plan",
          "on with Ultimate Performance power plan"},
         "[T] Windows power mode: Best performance\n    on with Ultimate Performance power plan\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(preview_rows(tweaks, {c.preview})), c.rows) << c.what;

    // Several tweaks follow one another in the preview's order; an index past the catalog is left out.
    const ActionPreview several = {cases[3].preview, TweakPreview{tweaks.size(), {}, "", ""}, cases[0].preview};
    EXPECT_EQ(shown(preview_rows(tweaks, several)), std::string(cases[3].rows) + cases[0].rows);
}
