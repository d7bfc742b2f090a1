#pragma once
// Every character a language's window can show from the catalog: its own texts, the English ones
// it falls back to, and every language's own name (the picker lists them all). The fonts build
// glyphs for these alone, so that the atlas stays small.
#include <string>

#include "i18n/language.h"

// UTF-8, each character once, in the order first met.
std::string catalog_characters(const LanguageFile& language);
