// Prints where the real views put a widget, for the end-to-end tests that click in the program's
// window under Wine: the same Dear ImGui, fonts and style give the same layout here.
// Usage: layout_probe WIDTH HEIGHT TAB LABEL...   (TAB: overview or boost; a LABEL ending in * matches
// the first label that starts with the text before it)
// Prints one "x y" line (the centre, in window pixels) per label; exit code 1 if one is missing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/headless_ui.h"
#include "sim/sim_pc.h"
#include "ui/app_state.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: layout_probe WIDTH HEIGHT TAB LABEL...\n");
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
    for (int i = 0; i < 2; i++)
        ui.frame([&] { update(app); });
    int missing = 0;
    for (int i = 4; i < argc; i++) {
        // "Apply all recommended (*": a label that starts with the text before the star.
        std::string label = argv[i];
        if (!label.empty() && label.back() == '*') {
            label.pop_back();
            for (const std::string& drawn : ui.labels())
                if (drawn.compare(0, label.size(), label) == 0) {
                    label = drawn;
                    break;
                }
        }
        const DrawnItem* item = ui.find(label);
        if (!item) {
            std::fprintf(stderr, "no item labelled %s\n", argv[i]);
            missing++;
            continue;
        }
        const ImVec2 centre = item->rect.GetCenter();
        std::printf("%d %d\n", static_cast<int>(centre.x), static_cast<int>(centre.y));
    }
    return missing ? 1 : 0;
}
