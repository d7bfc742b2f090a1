// Prints where the real views put a widget, for the end-to-end tests that click in the program's
// window under Wine: the same Dear ImGui, fonts and style give the same layout here.
// Usage: layout_probe WIDTH HEIGHT TAB LABEL...
//   (TAB: overview, boost, cleanup, or cleanup-confirm: the Clean up tab asking its question)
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
    const std::string tab = argv[3];
    app.selected_tab = tab == "boost" ? Tab::Boost : tab.rfind("cleanup", 0) == 0 ? Tab::CleanUp : Tab::Overview;
    app.cleaner.confirm = tab == "cleanup-confirm";
    for (int i = 0; i < 2; i++)
        ui.frame([&] { update(app); });
    int missing = 0;
    for (int i = 4; i < argc; i++) {
        const DrawnItem* item = ui.find(argv[i]);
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
