#include "i18n/choice.h"

#include "i18n/languages.h"
#include "reg/registry.h"
#include "text/ascii.h"

namespace {

const char* const KEY = "Software\\ZintraBoost";
const char* const VALUE = "Language";

// The parts of a tag, lower-cased: "zh-Hans-CN" -> {"zh", "hans", "cn"}.
std::vector<std::string> subtags(std::string_view tag) {
    std::vector<std::string> parts(1);
    for (char c : tag) {
        if (c == '-' || c == '_')
            parts.emplace_back();
        else
            parts.back() += ascii_lower(c);
    }
    return parts;
}

bool has(const std::vector<std::string>& parts, std::string_view part) {
    for (std::size_t i = 1; i < parts.size(); i++)
        if (parts[i] == part)
            return true;
    return false;
}

}  // namespace

const LanguageFile* language_for_windows_tag(std::string_view tag) {
    const std::vector<std::string> parts = subtags(tag);
    const std::string& base = parts[0];
    if (base == "zh") {
        // Simplified is the script of the mainland and Singapore; Taiwan, Hong Kong and Macao
        // write traditional characters, which the program does not have.
        if (has(parts, "hant") || has(parts, "tw") || has(parts, "hk") || has(parts, "mo"))
            return nullptr;
        return language_by_tag("zh-Hans");
    }
    if (base == "pt") {
        // Only Brazilian Portuguese: a bare "pt" is Brazil's in CLDR, "pt-PT" is not.
        if (parts.size() == 1 || has(parts, "br"))
            return language_by_tag("pt-BR");
        return nullptr;
    }
    for (const char* simple : {"en", "ru", "es", "de", "fr", "pl"})
        if (base == simple)
            return language_by_tag(simple);
    return nullptr;
}

const LanguageFile& first_language_we_have(const std::vector<std::string>& preferred) {
    for (const std::string& tag : preferred)
        if (const LanguageFile* language = language_for_windows_tag(tag))
            return *language;
    return english();
}

const LanguageFile& starting_language(const std::optional<std::string>& remembered,
                                      const std::vector<std::string>& preferred) {
    if (remembered)
        if (const LanguageFile* language = language_by_tag(*remembered))
            return *language;
    return first_language_we_have(preferred);
}

std::optional<std::string> remembered_language() {
    const RegValue value = read_value(RegRoot::HKCU, KEY, VALUE);
    if (value.kind != RegValue::Kind::Str)
        return std::nullopt;
    return value.str;
}

Status remember_language(const LanguageFile& language) {
    return write_value(RegRoot::HKCU, KEY, VALUE, RegValue::Str(language.tag));
}
