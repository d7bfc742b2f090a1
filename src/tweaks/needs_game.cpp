/*
 * Reads the answer from the tweak's kind, so tweaks of one kind always agree.
 */
#include "tweaks/needs_game.h"

#include "tweaks/kinds/kind_ops.h"

bool needs_game_folder(const Tweak& tweak) {
    return kind_ops(tweak.kind).needs_game_folder;
}
