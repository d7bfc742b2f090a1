/*
 * Splits catalog texts into UTF-8 characters and appends each unseen one to a string; one set is
 * shared by all sources, so a character met in several is kept once.
 */
#include "i18n/characters.h"

#include <unordered_set>

#include "i18n/languages.h"
#include "text/unicode.h"

namespace {

void add_characters(std::string_view text, std::unordered_set<std::string>& seen, std::string& out) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Continuation bytes join the byte before them: "Ü" (C3 9C) gives length 2, and the end of
        // the text stops a cut-off character.
        while (i + length < text.size() && !starts_utf8_character(static_cast<unsigned char>(text[i + length])))
            length++;
        std::string character(text.substr(i, length));
        if (seen.insert(character).second)
            out += character;
        i += length;
    }
}

void add_language(const LanguageFile& language, std::unordered_set<std::string>& seen, std::string& out) {
    for (std::size_t i = 0; i < language.count; i++)
        add_characters(language.entries[i].text, seen, out);
}

}  // namespace

std::string catalog_characters(const LanguageFile& language) {
    std::unordered_set<std::string> seen;
    std::string out;
    add_language(language, seen, out);
    // A second pass over the same entries would add nothing.
    if (&language != &english())
        add_language(english(), seen, out);
    for (const LanguageFile* each : all_languages())
        add_characters(each->own_name, seen, out);
    return out;
}
