#pragma once
// A language for tests only: every English text about 40 % longer, its letters accented and the
// whole in brackets, so that a text cut short or not taken from the catalog shows.
#include "i18n/language.h"

// Tag "qps-ploc", Windows' own pseudo-locale.
const LanguageFile& pseudo_language();
