#pragma once
// THE FINALS tab: where the game is, which of its files the per-game tweaks use, the anti-cheat
// requirements, what the program leaves out on purpose and two closing notes. What it shows comes
// from finals_page.h; its clicks are carried out by the frame after drawing.
#include <string>

#include "ui/finals_page.h"

struct FontSet;

struct FinalsClicks {
    bool paste = false;
    bool use_this = false;
    bool search_again = false;
    bool open_core_isolation = false;
    bool check_again = false;
};

// Draws the page; the folder field edits `folder_input` as the user types.
FinalsClicks draw_finals_view(const FinalsPage& page, std::string& folder_input, const FontSet& fonts);
