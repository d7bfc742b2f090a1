#include "ui/tab_stops.h"

#include "imgui.h"
#include "imgui_internal.h"

// The request is Dear ImGui's own tabbing request (NavUpdateCreateTabbingRequest), made by us:
// its scoring walks the tab stops in the order they are drawn. Every control is marked as one
// ("Inputable"); that mark also asks for text input on the control the focus reaches, which only
// a text field acts on.
TabStops::TabStops(int step) : step_(step) {
    ImGui::PushItemFlag(ImGuiItemFlags_Inputable, true);
    ImGuiContext& g = *GImGui;
    if (step == 0 || !g.NavWindow || g.NavWindowingTarget)
        return;
    // Nothing focused: Tab starts at the first control (1.86's own "init"), Shift+Tab at the last.
    g.NavTabbingDir = step > 0 ? (g.NavId == 0 ? 0 : 1) : -1;
    ImGui::NavMoveRequestSubmit(ImGuiDir_None, step > 0 ? ImGuiDir_Down : ImGuiDir_Up, ImGuiNavMoveFlags_Tabbing,
                                ImGuiScrollFlags_KeepVisibleEdgeX | ImGuiScrollFlags_KeepVisibleEdgeY);
    g.NavTabbingResultFirst.Clear();
    g.NavTabbingCounter = -1;
    // A step shows the focus frame, as an arrow key does, even after the mouse was used.
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

TabStops::~TabStops() {
    ImGui::PopItemFlag();
    ImGuiContext& g = *GImGui;
    if (step_ <= 0 || !(g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) || !g.NavMoveScoringItems)
        return;
    // Forward from a control this frame did not draw (another tab's): the first control, as from
    // nothing. 1.86 would stay where it is.
    if (g.NavTabbingDir == 1 && g.NavTabbingCounter < 0)
        g.NavTabbingDir = 0;
}
