#pragma once
// The window's texts in one language, looked up by id, with English where the language has no
// entry. A plain value the app state holds: the language travels with it, never in a global.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "i18n/language.h"

// A named placeholder's value: {"title", "Game Mode"} fills "{title}".
struct TextArg {
    std::string_view name;
    std::string value;
};

class Texts {
public:
    explicit Texts(const LanguageFile& language);

    const LanguageFile& language() const { return *language_; }

    // The text of `id`; English when this language lacks it. Every id the program uses has an
    // English text (the catalog's tests hold that), so this is never the id or empty.
    const std::string& text(std::string_view id) const;
    std::string text(std::string_view id, std::initializer_list<TextArg> args) const;
    // The form of `id` that `count` takes in this language, "{count}" filled with it.
    std::string count(std::string_view id, std::uint64_t count, std::initializer_list<TextArg> args = {}) const;

    // A number written with a '.' ("1.5", "12.0 GB") as this language writes it ("1,5").
    std::string decimal(std::string_view fixed) const;
    // A calendar date in this language's order.
    std::string date(int year, int month, int day) const;

private:
    const LanguageFile* language_;
    std::unordered_map<std::string_view, std::string> own_, english_;
};

// "{name}" in `pattern` replaced by each argument's value; an unknown placeholder stays as it is.
std::string fill_placeholders(std::string_view pattern, std::initializer_list<TextArg> args);

// English, built once: for the code and tests that always speak it.
const Texts& english_texts();
