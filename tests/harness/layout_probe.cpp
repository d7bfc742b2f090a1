// Prints where the real views put a widget, for the end-to-end tests that click in the program's
// window under Wine: the same Dear ImGui, fonts and style give the same layout here.
// Usage: layout_probe WIDTH HEIGHT TAB ITEM...   (TAB: overview or boost)
// Each ITEM is a visible label, taken in order:
//   LABEL         prints "x y", the item's centre in window pixels
//   rect:LABEL    prints "left top right bottom" (right and bottom exclusive)
//   click:LABEL   clicks the item on the simulated PC and prints nothing; later items see the result
// A label ending in "*" matches the first item whose label starts with the rest.
// Exit code 1 if an item is missing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/headless_ui.h"
#include "sim/sim_pc.h"
#include "ui/app_state.h"

namespace {

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The label of the first drawn item that the pattern names, or "".
std::string match(const HeadlessUi& ui, const std::string& pattern) {
    if (pattern.empty() || pattern.back() != '*')
        return ui.shows(pattern) ? pattern : std::string();
    const std::string prefix = pattern.substr(0, pattern.size() - 1);
    for (const std::string& label : ui.labels())
        if (starts_with(label, prefix))
            return label;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: layout_probe WIDTH HEIGHT TAB ITEM...\n");
        return 2;
    }
    sim::reset();
    HeadlessUi ui(ImVec2(static_cast<float>(std::atof(argv[1])), static_cast<float>(std::atof(argv[2]))));
    CreationContext context;
    context.args = {"ZintraBoost.exe"};
    context.redraw = std::make_shared<RedrawSignal>();
    context.fonts = &ui.fonts();
    AppState app = create_app_state(context);
    app.selected_tab = std::string(argv[3]) == "boost" ? Tab::Boost : Tab::Overview;
    const auto draw = [&] { update(app); };
    for (int i = 0; i < 2; i++)
        ui.frame(draw);
    int missing = 0;
    for (int i = 4; i < argc; i++) {
        std::string item = argv[i];
        const bool click = starts_with(item, "click:");
        const bool rect = starts_with(item, "rect:");
        if (click || rect)
            item = item.substr(item.find(':') + 1);
        const std::string label = match(ui, item);
        if (label.empty()) {
            std::fprintf(stderr, "no item labelled %s\n", item.c_str());
            missing++;
            continue;
        }
        if (click) {
            ui.click(label, draw);
            ui.frame(draw);
            continue;
        }
        const ImRect r = ui.find(label)->rect;
        if (rect) {
            std::printf("%d %d %d %d\n", static_cast<int>(r.Min.x), static_cast<int>(r.Min.y),
                        static_cast<int>(r.Max.x), static_cast<int>(r.Max.y));
        } else {
            const ImVec2 centre = r.GetCenter();
            std::printf("%d %d\n", static_cast<int>(centre.x), static_cast<int>(centre.y));
        }
    }
    return missing ? 1 : 0;
}
