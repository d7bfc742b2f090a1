#pragma once
// The text size the user picks with Ctrl+plus, Ctrl+minus and Ctrl+0, in percent of the normal
// size. The window's fonts are built for the size in use, so that text stays sharp.

inline constexpr int NORMAL_TEXT_PERCENT = 100;

// The next step up or down (80 % to 200 %); at either end the size stays.
int larger_text(int percent);
int smaller_text(int percent);

// A remembered size as one of the steps: the nearest one, so that a value from elsewhere (an
// older version, a hand-edited registry) still gives a size the keys step from.
int text_step(int percent);
