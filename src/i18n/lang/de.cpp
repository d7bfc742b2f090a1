// Deutsch: the window's texts. Ids and placeholders as in en.cpp; a text missing here shows in English.
#include <iterator>

#include "i18n/language.h"

namespace {

const TextEntry ENTRIES[] = {
    {"tab.overview", "Übersicht"},
};

}  // namespace

extern const LanguageFile LANGUAGE_DE = {
    "de", "Deutsch", PluralRule::OneOther, ',', DateOrder::DayMonthYear, '.', false, ENTRIES, std::size(ENTRIES),
};
