// Español: the window's texts. Ids and placeholders as in en.cpp; a text missing here shows in English.
#include <iterator>

#include "i18n/language.h"

namespace {

const TextEntry ENTRIES[] = {
    {"tab.overview", "Resumen"},
};

}  // namespace

extern const LanguageFile LANGUAGE_ES = {
    "es", "Español", PluralRule::OneManyOther, ',', DateOrder::DayMonthYear, '/', false, ENTRIES, std::size(ENTRIES),
};
