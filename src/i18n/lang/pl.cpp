// Polski: the window's texts. Ids and placeholders as in en.cpp; a text missing here shows in English.
#include <iterator>

#include "i18n/language.h"

namespace {

const TextEntry ENTRIES[] = {
    {"tab.overview", "Przegląd"},
};

}  // namespace

extern const LanguageFile LANGUAGE_PL = {
    "pl", "Polski", PluralRule::Polish, ',', DateOrder::DayMonthYear, '.', false, ENTRIES, std::size(ENTRIES),
};
