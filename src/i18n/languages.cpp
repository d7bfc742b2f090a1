#include "i18n/languages.h"

#include <iterator>


// One file each in i18n/lang/.
extern const LanguageFile LANGUAGE_EN;
extern const LanguageFile LANGUAGE_ZH_HANS;
extern const LanguageFile LANGUAGE_RU;
extern const LanguageFile LANGUAGE_ES;
extern const LanguageFile LANGUAGE_PT_BR;
extern const LanguageFile LANGUAGE_DE;
extern const LanguageFile LANGUAGE_FR;
extern const LanguageFile LANGUAGE_PL;

namespace {

// A new language: its file and one row here. The picker lists them in this order.
const LanguageFile* const LANGUAGES[] = {
    &LANGUAGE_EN, &LANGUAGE_ZH_HANS, &LANGUAGE_RU, &LANGUAGE_ES,
    &LANGUAGE_PT_BR, &LANGUAGE_DE, &LANGUAGE_FR, &LANGUAGE_PL,
};

}  // namespace

const LanguageFile& english() {
    return LANGUAGE_EN;
}

const std::vector<const LanguageFile*>& all_languages() {
    static const std::vector<const LanguageFile*> list(std::begin(LANGUAGES), std::end(LANGUAGES));
    return list;
}

const LanguageFile* language_by_tag(std::string_view tag) {
    for (const LanguageFile* language : LANGUAGES)
        if (tag == language->tag)
            return language;
    return nullptr;
}
