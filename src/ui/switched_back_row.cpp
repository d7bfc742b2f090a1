#include "ui/switched_back_row.h"

#include "tweaks/bulk.h"
#include "tweaks/tweak_slice.h"
#include "ui/command_labels.h"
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

SwitchedBackRow switched_back_row(const TweakSlice& slice) {
    SwitchedBackRow row;
    row.text = switched_back_text(slice.engine, switched_back(slice.engine));
    // While the action runs, its button shows the step (the same job as the other bulk buttons).
    row.label = bulk_working_label(slice, CommandKind::SwitchOnAgain).value_or(SWITCH_ON_AGAIN);
    row.enabled = switches_enabled(slice);
    return row;
}

bool draw_switched_back_row(const SwitchedBackRow& row, float scale) {
    if (row.text.empty())
        return false;
    return draw_text_then_button(row.text, Tone::Amber, row.label + "###switch_on_again", scale, row.enabled);
}
