#pragma once
// Whether a tweak can be switched on only where THE FINALS was found: it acts on the game's folder
// or its executables there.
#include "tweaks/catalog.h"

bool needs_game_folder(const Tweak& tweak);
