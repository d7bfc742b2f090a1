#include "ui/switched_back_row.h"

#include "tweaks/bulk.h"
#include "ui/app_state.h"
#include "ui/widgets.h"

std::string switched_back_text(const TweakEngine& engine, const std::vector<size_t>& indices) {
    if (indices.empty())
        return "";
    const bool one = indices.size() == 1;
    std::string text = std::to_string(indices.size()) + " of your settings " + (one ? "was" : "were") +
                       " changed back since Zintra Boost switched " + (one ? "it" : "them") +
                       " on (a Windows update often does this): ";
    for (size_t i = 0; i < indices.size(); i++)
        text += (i ? ", " : "") + engine.catalog[indices[i]].title;
    return text + ".";
}

bool draw_switched_back_row(const AppState& app) {
    const std::string text = switched_back_text(app.tweaks.engine, switched_back(app.tweaks.engine));
    if (text.empty())
        return false;
    // While the action runs, its button shows the step (the same job as the other bulk buttons).
    const std::string label = bulk_step(app.tweaks, BulkKind::SwitchOnAgain).value_or(SWITCH_ON_AGAIN);
    return draw_text_then_button(text, Tone::Amber, label + "###switch_on_again", app.fonts->scale,
                                 switches_enabled(app.tweaks));
}
