#pragma once
// The window's language: the one it starts in, and the user's pick, which applies at once and is
// remembered for the next start.
#include "app/app_state.h"

// The remembered pick, else the first of Windows' preferred UI languages the program has, else English.
const LanguageFile& language_at_start();

void pick_language(AppState& app, const LanguageFile& language);
