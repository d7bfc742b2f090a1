// Every tab in the small windows a user really gets (the smallest size, 200 % text, 192 DPI on a
// 720-pixel screen) and in the first one, with everything open that can be: nothing is drawn over
// the footer or past the window's edges, every control can be scrolled into view, every tooltip
// (by mouse and by keyboard) lies inside the window and off its control, and the top bar and the
// footer leave at least half of the window to the tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <sstream>

#include "harness/headless_ui.h"
#include "harness/pseudo_language.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/tabs.h"
#include "i18n/languages.h"
#include "ui/top_bar_page.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/backup_file.h"

namespace {

const char* const FOOTER_TEXT =
    "3 settings could not be put back: Game Mode, CPU core parking off, Hardware-accelerated GPU scheduling. Their "
    "old values stay backed up; try Revert everything again.";
// The texts of the top bar that are not tab buttons.
const char* const TOP_BAR_TEXTS[] = {
    "ZINTRA BOOST",
    "v0.10.0",
    "Updates are off in this build",
    "Updated to v0.10.0: new CPU boosts (boost mode Aggressive, energy preference Performance, core parking off, "
    "power mode Best performance), CPU and battery checks, AMD X3D detection.",
    "OK",
    "Not running as administrator: system-wide tweaks will fail. Right-click ZintraBoost.exe > Run as administrator.",
    "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview).",
};
const char* const RUN_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Dear ImGui's focus frame reaches this far outside its item.
constexpr float FOCUS_FRAME = 4.0f;

struct WindowSize {
    float width, height, scale;
    const char* what;
    const char* language = "en";  // the window's language; "qps-ploc" is the tests' pseudo-language
};
const WindowSize SIZES[] = {
    {700, 500, 1.0f, "the smallest window"},
    {700, 500, 2.0f, "the smallest window at 200 % text"},
    {1280, 560, 2.0f, "192 DPI on a 1280 x 720 screen"},
    {1366, 700, 1.5f, "150 % on a 1366 x 768 screen"},
    {900, 720, 1.0f, "the first window"},
    {900, 720, 2.0f, "the first window at 200 % text"},
};

// German, Russian and Polish run 30-40 % longer than English, Chinese draws from a second font,
// and the pseudo-language is every text 40 % longer: on a 1366 x 768 screen at each text size, and
// in the smallest window.
const WindowSize LANGUAGE_SIZES[] = {
    {1366, 700, 1.0f, "1366 x 768 at 100 %", "de"},
    {1366, 700, 1.5f, "1366 x 768 at 150 %", "de"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "de"},
    {1366, 700, 1.0f, "1366 x 768 at 100 %", "ru"},
    {1366, 700, 1.5f, "1366 x 768 at 150 %", "ru"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "ru"},
    {1366, 700, 1.5f, "1366 x 768 at 150 %", "pl"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "pl"},
    {1366, 700, 1.0f, "1366 x 768 at 100 %", "zh-Hans"},
    {1366, 700, 1.5f, "1366 x 768 at 150 %", "zh-Hans"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "zh-Hans"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "fr"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "es"},
    {1366, 700, 2.0f, "1366 x 768 at 200 %", "pt-BR"},
    {700, 500, 0.8f, "the smallest window at 80 % text", "de"},
    {700, 500, 1.0f, "the smallest window", "qps-ploc"},
};

const LanguageFile& language_of(const WindowSize& size) {
    const std::string tag = size.language;
    return tag == "qps-ploc" ? pseudo_language() : *language_by_tag(tag);
}

// A PC with everything the top bar and the tabs can show at once: the notices, settings changed
// back since they were switched on, startup items with long commands, an opened settings file.
void seed_busy_pc() {
    sim::set_admin(false);
    (void)write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", RegValue::Dword(0));
    (void)write_value(RegRoot::HKCU, "System\\GameConfigStore", "GameDVR_Enabled", RegValue::Dword(1));
    Backup backup;
    backup.reg["game_mode|HKCU|Software\\Microsoft\\GameBar|AutoGameModeEnabled"] = RegValue::Dword(0);
    backup.reg["game_dvr_off|HKCU|System\\GameConfigStore|GameDVR_Enabled"] = RegValue::Missing();
    (void)save_backup(backup);
    for (const char* name : {"Steam", "Discord", "OneDrive", "Realtek HD Audio Universal Service"})
        sim::set_raw_value(RegRoot::HKCU, RUN_KEY, name, REG_TYPE_SZ,
                           sim::utf16_bytes(std::string("\"C:\\Program Files\\") + name +
                                                "\\a folder with a long name\\bin\\x64\\" + name +
                                                ".exe\" --silent --minimized --start-with-windows",
                                            true));
}

// Within a pixel: Dear ImGui rounds a scroll area's clipping to whole pixels.
bool inside(const ImRect& inner, const ImRect& outer) {
    return inner.Min.x >= outer.Min.x - 1.0f && inner.Min.y >= outer.Min.y - 1.0f &&
           inner.Max.x <= outer.Max.x + 1.0f && inner.Max.y <= outer.Max.y + 1.0f;
}

std::string where(Tab tab, const WindowSize& size) {
    std::ostringstream text;
    text << tab_label(tab) << " tab, " << size.what << " (" << size.width << " x " << size.height << "), in "
         << size.language;
    return text.str();
}

class WindowLayout : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        sim::reset();
        seed_busy_pc();
        app_.emplace(make_test_app(ui_, nullptr, {"ZintraBoost.exe", "--after-update"}));
        const LanguageFile& language = language_of(GetParam());
        if (&language != &english()) {
            ASSERT_TRUE(ui_.use_language(language)) << "no CJK font at " << "the harness's CJK font (fonts-wqy-microhei)";
            app_->texts = std::make_shared<const Texts>(language);
        }
        app_->is_admin = false;
        app_->tweaks.engine.restart_waits = {0};
        app_->opened_settings = OpenedSettings{"C:\\Users\\gamer\\Desktop\\my settings.json",
                                               Profile{{"game_mode", "hags", "power_throttling_off", "mouse_accel_off"},
                                                       {},
                                                       {"Discord"},
                                                       std::vector<std::string>{"user_temp", "thumbs"}},
                                               {},
                                               {}};
        set_status(*app_, FOOTER_TEXT, false);
        frame();
    }
    void TearDown() override {
        app_.reset();
        sim::reset();
    }

    void frame() { ui_.frame(draw_); }

    // Selects the tab and opens what it can open: the Boost tab's "What will change", the Clean up
    // tab's question, the History tab's filter list.
    void open_tab(Tab tab) {
        app_->selected_tab = tab;
        app_->cleaner.confirm = tab == Tab::CleanUp;
        frame();
        frame();
        if (tab == Tab::Boost) {
            const DrawnItem* header = ui_.find(text("preview.what_will_change", "What will change"));
            ASSERT_NE(header, nullptr);
            header->window->StateStorage.SetInt(header->id, 1);  // as a click on it leaves it, wherever it is
        }
        if (tab == Tab::History)
            open_filter_list();
        frame();
        frame();  // a child's scroll bar comes in the frame after its content outgrew it
        if (tab == Tab::Boost)
            ASSERT_TRUE(ui_.find(text("preview.what_will_change", "What will change"))->status & ImGuiItemStatusFlags_Opened);
    }

    // The History tab's filter, a list without a visible label.
    void open_filter_list() {
        const auto find_filter = [this]() -> const DrawnItem* {
            const ImGuiID id = ImHashStr("##history_filter", 0, tab_area()->ID);
            for (const DrawnItem& item : ui_.items())
                if (item.id == id)
                    return &item;
            return nullptr;
        };
        const DrawnItem* filter = find_filter();
        ASSERT_NE(filter, nullptr);
        ImGuiWindow* area = tab_area();
        ImGui::SetScrollY(area, filter->rect.Min.y - area->Pos.y + area->Scroll.y);  // into view
        frame();
        frame();
        filter = find_filter();
        ASSERT_NE(filter, nullptr);
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = filter->rect.GetCenter();
        frame();
        io.MouseDown[0] = true;
        frame();
        io.MouseDown[0] = false;
        frame();
        io.MousePos = ImVec2(-1000.0f, -1000.0f);
        frame();
        ASSERT_NE(popup(), nullptr) << "the filter list did not open";
    }

    static ImGuiWindow* popup() {
        for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->Active && (window->Flags & ImGuiWindowFlags_Popup) && !window->Hidden)
                return window;
        return nullptr;
    }

    ImGuiWindow* tab_area() const {
        for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->Active && (window->Flags & ImGuiWindowFlags_ChildWindow) &&
                std::string(window->Name).find("##tab") != std::string::npos)
                return window;
        return nullptr;
    }

    float footer_top() const {
        const DrawnItem* footer = ui_.find(FOOTER_TEXT);
        return footer ? footer->rect.Min.y : 0.0f;
    }

    static ImGuiWindow* tooltip() {
        for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->Active && (window->Flags & ImGuiWindowFlags_Tooltip) && !window->Hidden)
                return window;
        return nullptr;
    }

    // The drawn items, with what each needs checked: outside the window, over the footer.
    void expect_drawn_inside(Tab tab) {
        const WindowSize size = GetParam();
        const ImRect screen(0, 0, size.width, size.height);
        const float footer = footer_top();
        ImGuiWindow* area = tab_area();
        ASSERT_NE(area, nullptr) << where(tab, size);
        EXPECT_LE(area->Rect().Max.y, footer + 0.5f) << where(tab, size) << ": the scroll area runs over the footer";
        for (const std::string& label : ui_.labels()) {
            const DrawnItem* item = ui_.find(label);
            if (item->window && (item->window->Flags & ImGuiWindowFlags_Tooltip))
                continue;
            // A collapsing header's frame reaches half the padding further, as Dear ImGui draws it.
            EXPECT_LE(item->rect.Max.x, size.width - ImGui::GetStyle().WindowPadding.x * 0.5f + 0.5f)
                << where(tab, size) << ": \"" << label << "\" runs past the right edge";
            // Below the top of the footer only the footer's line, whole or cut short.
            const bool footer_line = label == FOOTER_TEXT || (label.size() > 3 && label.substr(label.size() - 3) == "..." &&
                                                              std::string(FOOTER_TEXT).rfind(label.substr(0, label.size() - 3), 0) == 0);
            if (item->window && !(item->window->Flags & ImGuiWindowFlags_ChildWindow) && !footer_line)
                EXPECT_LE(item->rect.Max.y, footer + 0.5f) << where(tab, size) << ": \"" << label << "\" is over the footer";
        }
        EXPECT_TRUE(inside(ui_.find(FOOTER_TEXT)->rect, screen)) << where(tab, size);
        if (ImGuiWindow* list = popup())
            EXPECT_TRUE(inside(list->Rect(), screen)) << where(tab, size) << ": an open list leaves the window";
    }

    // The tooltip of the item, if it has one, lies inside the window and off the item.
    void expect_tooltip_beside(Tab tab, const DrawnItem& item, const std::string& how) {
        ImGuiWindow* shown = tooltip();
        if (!shown)
            return;
        const WindowSize size = GetParam();
        EXPECT_TRUE(inside(shown->Rect(), ImRect(0, 0, size.width, size.height)))
            << where(tab, size) << ": the tooltip of \"" << item.label << "\" (" << how << ") leaves the window";
        ImRect covered = item.rect;
        covered.Expand(FOCUS_FRAME - 0.5f);
        EXPECT_FALSE(shown->Rect().Overlaps(covered))
            << where(tab, size) << ": the tooltip of \"" << item.label << "\" (" << how << ") covers it";
        tooltips_++;
    }

    // Scrolls the tab from top to bottom. Every control must be seen whole in the scroll area at
    // some point, and every item seen whole is hovered once for its tooltip.
    void sweep(Tab tab) {
        const WindowSize size = GetParam();
        std::set<ImGuiID> controls, reached;
        std::set<std::string> hovered;
        ImGuiWindow* area = tab_area();
        ASSERT_NE(area, nullptr);
        const float view = area->InnerClipRect.GetHeight();
        ASSERT_GT(view, 0.0f) << where(tab, size);
        // Half a view at a time, or less where a control is taller than half the view (a switch
        // row in a small window at 200 %): a step must not jump over the scroll positions at which
        // such a control is seen whole.
        float tallest = 0.0f;
        for (const DrawnItem& item : ui_.items())
            if (item.control && item.window == area)
                tallest = std::max(tallest, item.rect.GetHeight());
        const float step = std::max(4.0f, std::min(view * 0.5f, view - tallest));
        for (float y = 0.0f;; y += step) {
            ImGui::SetScrollY(tab_area(), y);
            frame();
            frame();
            area = tab_area();
            const float footer = footer_top();
            const std::vector<DrawnItem> items = ui_.items();  // hovering draws new frames
            for (const DrawnItem& item : items) {
                if (item.window && (item.window->Flags & ImGuiWindowFlags_Tooltip))
                    continue;
                const bool in_area = item.window == area;
                if (item.control && (in_area || item.window == area->ParentWindow))
                    controls.insert(item.id);
                const bool whole = in_area ? inside(item.rect, area->InnerClipRect) : item.rect.Max.y <= footer + 0.5f;
                if (!whole)
                    continue;
                if (item.control)
                    reached.insert(item.id);
                if (item.label.empty() || !hovered.insert(item.label).second)
                    continue;
                ui_.hover(item.label, draw_);
                expect_tooltip_beside(tab, item, "mouse");
                ImGui::GetIO().MousePos = ImVec2(-1000.0f, -1000.0f);
            }
            // The end is where the area stands scrolled to its bottom: its content can grow by a
            // few pixels as rows come into view (seen at 150 %), so the bottom a step aimed at may
            // have moved by the time the scroll gets there.
            if (y >= area->ScrollMax.y && area->Scroll.y >= area->ScrollMax.y)
                break;
        }
        for (const ImGuiID id : controls)
            EXPECT_EQ(reached.count(id), 1u) << where(tab, size) << ": control " << id << " cannot be scrolled into view";
    }

    // Moves the keyboard's focus through the tab; a tooltip a focused control opens leaves it readable.
    void walk_by_keys(Tab tab) {
        ImGui::GetIO().MousePos = ImVec2(-1000.0f, -1000.0f);
        ImGui::SetScrollY(tab_area(), 0.0f);
        frame();
        for (int i = 0; i < 40; i++) {
            ui_.press_key(ImGuiKey_DownArrow, draw_);
            frame();
            const std::string focused = ui_.nav_label();
            if (const DrawnItem* item = focused.empty() ? nullptr : ui_.find(focused)) {
                keyboard_tooltips_ += tooltip() ? 1 : 0;
                expect_tooltip_beside(tab, *item, "keyboard focus");
            }
        }
    }

    // The preview of "Apply all recommended" is longer than any of these windows: its tooltip is cut
    // with "and N more".
    void expect_long_preview_cut() {
        ImGui::SetScrollY(tab_area(), 0.0f);
        frame();
        frame();
        std::string apply;
        for (const std::string& label : ui_.labels())
            if (label.rfind(text("boost.apply_all", "Apply all recommended ({count})").substr(0, text("boost.apply_all", "Apply all recommended ({count})").find('{')), 0) == 0)
                apply = label;
        ASSERT_FALSE(apply.empty());
        ASSERT_TRUE(ui_.hover(apply, draw_));
        bool cut = false;
        for (const std::string& label : ui_.labels())
            cut = cut || (label.rfind("and ", 0) == 0 && label.size() > 9 && label.substr(label.size() - 5) == " more");
        EXPECT_TRUE(cut) << where(Tab::Boost, GetParam()) << ": the preview's tooltip is not cut";
        ImGui::GetIO().MousePos = ImVec2(-1000.0f, -1000.0f);
    }

    // The top bar and the footer leave the tab at least half the window.
    void expect_content_share(Tab tab) {
        const WindowSize size = GetParam();
        float top_bar = 0.0f;
        ImGuiWindow* root = tab_area()->ParentWindow;
        for (const Tab each : ALL_TABS)
            if (const DrawnItem* item = ui_.find(text(tab_text_id(each), tab_label(each))))
                top_bar = std::max(top_bar, item->rect.Max.y);
        for (const std::string& shown : top_bar_texts())
            if (const DrawnItem* item = ui_.find(shown); item && item->window == root)
                top_bar = std::max(top_bar, item->rect.Max.y);
        const float share = (footer_top() - top_bar) / size.height;
        EXPECT_GE(share, 0.5f) << where(tab, size) << ": the tab has " << footer_top() - top_bar << " of "
                               << size.height << " pixels";
    }

    // A text of the window in the language under test; in English, the text as the test gives it.
    std::string text(const char* id, const std::string& english_text) const {
        return language_of(GetParam()).tag == std::string("en") ? english_text : app_->texts->text(id);
    }

    std::vector<std::string> top_bar_texts() const {
        if (language_of(GetParam()).tag == std::string("en"))
            return std::vector<std::string>(std::begin(TOP_BAR_TEXTS), std::end(TOP_BAR_TEXTS));
        const Texts& texts = *app_->texts;
        return {"ZINTRA BOOST", "v0.10.0", texts.text("top.updates_off"), updated_notice(texts), texts.text("top.ok"),
                texts.text("top.admin_warning"), texts.text("top.restart_notice")};
    }

    HeadlessUi ui_{ImVec2(GetParam().width, GetParam().height), GetParam().scale};
    std::optional<AppState> app_;
    std::function<void()> draw_ = [this] { update(*app_, ui_.fonts()); };
    int tooltips_ = 0;
    int keyboard_tooltips_ = 0;
};

TEST_P(WindowLayout, EveryTabFitsWithEverythingOpen) {
    for (const Tab tab : ALL_TABS) {
        open_tab(tab);
        expect_content_share(tab);
        expect_drawn_inside(tab);
        if (tab == Tab::CleanUp) {  // its actions stay in view without scrolling
            const DrawnItem* measure = ui_.find(text("cleanup.measure_again", "Measure again"));  // a control out of view has no label
            ASSERT_NE(measure, nullptr) << where(tab, GetParam()) << ": \"Measure again\" is out of view";
            EXPECT_LE(measure->rect.Max.y, footer_top() + 0.5f) << where(tab, GetParam());
        }
        sweep(tab);
        walk_by_keys(tab);
        if (tab == Tab::Boost)
            expect_long_preview_cut();
    }
    // The title tooltips and the previews at least were shown, and the bulk button's by its focus.
    EXPECT_GT(tooltips_, 0);
    EXPECT_GT(keyboard_tooltips_, 0);
}

std::string size_name(const ::testing::TestParamInfo<WindowSize>& info) {
    const WindowSize& size = info.param;
    std::string name = std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)) +
                       "_at_" + std::to_string(static_cast<int>(size.scale * 100.0f)) + "_percent";
    if (std::string(size.language) != "en") {
        name += "_in_";
        for (const char* c = size.language; *c; c++)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLayout, ::testing::ValuesIn(SIZES), size_name);
INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::ValuesIn(LANGUAGE_SIZES), size_name);

}  // namespace
