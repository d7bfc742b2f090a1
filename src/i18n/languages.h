#pragma once
// The languages the program has, English first.
#include <string_view>
#include <vector>

#include "i18n/language.h"

const LanguageFile& english();
const std::vector<const LanguageFile*>& all_languages();

// The program's language for a tag it remembered ("pt-BR"), exactly; null when it has none.
const LanguageFile* language_by_tag(std::string_view tag);
