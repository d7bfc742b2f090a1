// Русский: the window's texts. Ids and placeholders as in en.cpp; a text missing here shows in English.
#include <iterator>

#include "i18n/language.h"

namespace {

const TextEntry ENTRIES[] = {
    {"tab.overview", "Обзор"},
};

}  // namespace

extern const LanguageFile LANGUAGE_RU = {
    "ru", "Русский", PluralRule::EastSlavic, ',', DateOrder::DayMonthYear, '.', false, ENTRIES, std::size(ENTRIES),
};
