// 简体中文: the window's texts. Ids and placeholders as in en.cpp; a text missing here shows in English.
#include <iterator>

#include "i18n/language.h"

namespace {

const TextEntry ENTRIES[] = {
    {"tab.overview", "概览"},
};

}  // namespace

extern const LanguageFile LANGUAGE_ZH_HANS = {
    "zh-Hans", "简体中文", PluralRule::OtherOnly, '.', DateOrder::YearMonthDay, '/', true, ENTRIES, std::size(ENTRIES),
};
