#pragma once
// Whose setting a tweak changes (TweakScope). A run as the system account would reach only the
// system account's own hive with a tweak of the signed-in user.
#include "tweaks/catalog.h"

TweakScope tweak_scope(const Tweak& tweak);
// "this user" or "the whole PC".
const char* scope_text(TweakScope scope);
