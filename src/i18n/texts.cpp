#include "i18n/texts.h"

#include <cctype>
#include <cstdio>

#include "i18n/languages.h"
#include "i18n/plural.h"

namespace {

std::unordered_map<std::string_view, std::string> entries_of(const LanguageFile& language) {
    std::unordered_map<std::string_view, std::string> map;
    map.reserve(language.count);
    for (std::size_t i = 0; i < language.count; i++)
        map.emplace(language.entries[i].id, language.entries[i].text);
    return map;
}

}  // namespace

Texts::Texts(const LanguageFile& language) : language_(&language), own_(entries_of(language)) {
    if (&language != &english())
        english_ = entries_of(english());
}

const std::string& Texts::text(std::string_view id) const {
    if (auto found = own_.find(id); found != own_.end() && !found->second.empty())
        return found->second;
    if (auto found = english_.find(id); found != english_.end())
        return found->second;
    static const std::string missing = "?";  // only an id without English, which the tests forbid
    return missing;
}

std::string Texts::text(std::string_view id, std::initializer_list<TextArg> args) const {
    return fill_placeholders(text(id), args);
}

std::string Texts::count(std::string_view id, std::uint64_t count, std::initializer_list<TextArg> args) const {
    const std::string number = std::to_string(count);
    std::string key = std::string(id) + "|" + plural_suffix(plural_form(language_->plural, count));
    std::string pattern;
    if (auto found = own_.find(key); found != own_.end() && !found->second.empty()) {
        pattern = found->second;
    } else {
        // English's own form for the count: a missing translation falls back whole.
        key = std::string(id) + "|" + plural_suffix(plural_form(english().plural, count));
        const auto& english_map = english_.empty() ? own_ : english_;
        auto english_found = english_map.find(key);
        pattern = english_found != english_map.end() ? english_found->second : "?";
    }
    std::string filled = fill_placeholders(pattern, {{"count", number}});
    return fill_placeholders(filled, args);
}

std::string Texts::decimal(std::string_view fixed) const {
    std::string text(fixed);
    if (language_->decimal_mark != '.')
        for (std::size_t i = 0; i + 1 < text.size(); i++)
            if (text[i] == '.' && i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                std::isdigit(static_cast<unsigned char>(text[i + 1])))
                text[i] = language_->decimal_mark;
    return text;
}

std::string Texts::date(int year, int month, int day) const {
    char buffer[32];
    const char sep = language_->date_separator;
    switch (language_->date_order) {
    case DateOrder::DayMonthYear:
        std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", day, sep, month, sep, year);
        break;
    case DateOrder::MonthDayYear:
        std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", month, sep, day, sep, year);
        break;
    case DateOrder::YearMonthDay:
        std::snprintf(buffer, sizeof buffer, "%04d%c%02d%c%02d", year, sep, month, sep, day);
        break;
    }
    return buffer;
}

std::string fill_placeholders(std::string_view pattern, std::initializer_list<TextArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = pattern.substr(i + 1, close - i - 1);
                const TextArg* match = nullptr;
                for (const TextArg& arg : args)
                    if (arg.name == name)
                        match = &arg;
                if (match) {
                    out += match->value;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

const Texts& english_texts() {
    static const Texts texts(english());
    return texts;
}
