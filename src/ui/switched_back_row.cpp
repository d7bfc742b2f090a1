/*
 * Computes and draws the notice about tweaks that are off again. switched_back_row gathers text,
 * label, state and preview from the engine, the queue and the history; draw_switched_back_row only
 * lays them out and returns the click. An empty text is the one sign that there is nothing to
 * tell, and both functions test it.
 */
#include "ui/switched_back_row.h"

#include "tweaks/bulk.h"
#include "tweaks/tweak_slice.h"
#include "ui/command_labels.h"
#include "ui/widgets.h"

namespace {

// The indices are positions in the engine's catalog and are not checked here.
std::string titles(const TweakEngine& engine, const std::vector<size_t>& indices) {
    std::string text;
    for (size_t i = 0; i < indices.size(); i++)
        text += (i ? ", " : "") + engine.catalog[indices[i]].title;
    return text;
}

// The titles, each with the day it was switched on where the history knows it.
std::string titles_with_days(const TweakEngine& engine, const std::vector<size_t>& indices,
                             const std::vector<HistoryEvent>& history, const Texts& texts) {
    std::string text;
    for (size_t i = 0; i < indices.size(); i++) {
        const Tweak& tweak = engine.catalog[indices[i]];
        text += i ? ", " : "";
        if (const std::optional<std::string> day = last_switched_on_day(history, tweak.id))
            text += texts.text("switched_back.on_day", {{"title", tweak.title}, {"day", *day}});
        else
            text += tweak.title;
    }
    return text;
}

}  // namespace

std::string switched_back_text(const TweakEngine& engine, const std::vector<size_t>& indices,
                               const std::vector<HistoryEvent>& history, const Texts& texts) {
    std::vector<size_t> changed_back, failed;
    // Each index lands in exactly one list and keeps its order, so no title is named twice unless
    // its index was passed twice.
    for (size_t index : indices)
        (last_switch_on_failed(history, engine.catalog[index].id) ? failed : changed_back).push_back(index);
    std::string text;
    if (!changed_back.empty())
        text = texts.count("switched_back.changed", changed_back.size(),
                           {{"titles", titles_with_days(engine, changed_back, history, texts)}});
    // The space separates two sentences and is left out when this one stands alone. These titles
    // carry no day, since their last switch on failed.
    if (!failed.empty())
        text += (text.empty() ? "" : " ") + texts.count("switched_back.failed", failed.size(), {{"titles", titles(engine, failed)}});
    return text;
}

SwitchedBackRow switched_back_row(const TweakSlice& slice, const ChangeQueue& queue,
                                  const std::vector<HistoryEvent>& history, const Texts& texts) {
    SwitchedBackRow row;
    row.text = switched_back_text(slice.engine, switched_back(slice.engine), history, texts);
    // While the action runs, its button shows the step (the same job as the other bulk buttons).
    row.label = bulk_working_label(queue, CommandKind::SwitchOnAgain).value_or(texts.text("switched_back.switch_on_again"));
    row.enabled = switches_enabled(queue);
    // Without a text nothing is drawn, so the preview is not built.
    if (!row.text.empty())
        row.preview = preview_rows(slice.engine.catalog, slice.previews.switch_on_again);
    return row;
}

bool draw_switched_back_row(const SwitchedBackRow& row, float scale) {
    if (row.text.empty())
        return false;
    // Dear ImGui makes the id from "###" onwards only. The button thus stays the same item while
    // its label changes to the running step.
    const bool clicked = draw_text_then_button(row.text, Tone::Amber, row.label + "###switch_on_again", scale, row.enabled);
    draw_preview_tooltip(row.preview, scale);
    return clicked;
}
