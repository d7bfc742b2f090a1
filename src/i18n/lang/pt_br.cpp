// Português (Brasil): the window's texts. Ids and placeholders as in en.cpp; a text missing here shows in English.
#include <iterator>

#include "i18n/language.h"

namespace {

const TextEntry ENTRIES[] = {
    {"tab.overview", "Visão geral"},
};

}  // namespace

extern const LanguageFile LANGUAGE_PT_BR = {
    "pt-BR", "Português (Brasil)", PluralRule::ZeroOneManyOther, ',', DateOrder::DayMonthYear, '/', false, ENTRIES, std::size(ENTRIES),
};
