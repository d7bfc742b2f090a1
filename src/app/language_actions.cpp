#include "app/language_actions.h"

#include "i18n/choice.h"
#include "i18n/ui_languages.h"

const LanguageFile& language_at_start() {
    return starting_language(remembered_language(), preferred_ui_languages());
}

void pick_language(AppState& app, const LanguageFile& language) {
    if (&app.texts->language() != &language)
        app.texts = std::make_shared<const Texts>(language);
    app.language_font_missing = false;  // the window finds out again for this one
    (void)remember_language(language);  // in use now even when it cannot be remembered
}
