#pragma once
// THE FINALS tab: where the game is, which of its files the per-game tweaks use, the anti-cheat
// requirements, what the program leaves out on purpose and two closing notes. What it shows comes
// from finals_page.h; its clicks are carried out by the frame after drawing.
#include <string>

#include "app/clicks.h"
#include "ui/finals_page.h"

struct FontSet;


// Draws the page; the folder field edits `folder_input` as the user types.
FinalsClicks draw_finals_view(const FinalsPage& page, std::string& folder_input, const FontSet& fonts);
