#pragma once
// CLDR's cardinal plural rules for whole numbers: which form a count takes in a language.
#include <cstdint>
#include <vector>

#include "i18n/language.h"

PluralForm plural_form(PluralRule rule, std::uint64_t count);

// The forms a rule has, in the order one, few, many, other: what each translation must give.
std::vector<PluralForm> plural_forms(PluralRule rule);

// "one", "few", "many", "other": the suffix of a counting text's ids.
const char* plural_suffix(PluralForm form);
