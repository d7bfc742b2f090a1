#include "text/json_text.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "text/unicode.h"

std::string write_json_text(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// An object or array the parser is inside, and where in it.
struct OpenContainer {
    bool is_array = false;
    std::size_t elements = 0;     // array: the elements begun so far
    std::string key;               // object: the member being read
    std::set<std::string> names;   // object: the member names read so far
};

// A value begins: inside an array it is the next element.
void begin_value(std::vector<OpenContainer>& open) {
    if (!open.empty() && open.back().is_array)
        ++open.back().elements;
}

// Where the member `name` of the innermost open object sits, from the top.
std::string member_path(const std::vector<OpenContainer>& open, const std::string& name) {
    std::string path;
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
        if (open[i].is_array)
            path += "[" + std::to_string(open[i].elements - 1) + "]";
        else
            path += (path.empty() ? "" : ".") + open[i].key;
    }
    return path + (path.empty() ? "" : ".") + name;
}

bool literal_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Where the fault begins, from the 1-based offset of the last byte nlohmann read and its message.
// nlohmann stops at the byte that showed the fault, which is often past its start: the second
// letter of a word that is no literal ("tweaks": 'w' is not the 'r' of true), the byte after a
// lead byte that needs continuation bytes, the last digit of a number that may not stand there.
std::size_t fault_start(std::string_view text, std::size_t byte, std::string_view message) {
    const std::size_t last = std::min(byte == 0 ? std::size_t{0} : byte - 1, text.size());
    const std::size_t invalid = first_invalid_utf8(text);
    if (invalid <= last)
        return invalid;
    if (last >= text.size())
        return last;  // the end of the text
    // A word or number the lexer refused midway: the byte it stopped at may be the first one
    // after it ("nul]"), and the word begins before it.
    if (message.find("invalid literal") != std::string_view::npos ||
        message.find("invalid number") != std::string_view::npos) {
        std::size_t start = literal_character(text[last]) || last == 0 ? last : last - 1;
        while (start > 0 && literal_character(text[start - 1]))
            start--;
        return start;
    }
    if (message.find("unexpected") == std::string_view::npos)
        return last;  // within a string: the byte read last is the fault
    // A whole token that may not stand there: its first byte.
    std::size_t start = last;
    if (text[last] == '"') {
        // Back to the quote that opened the string: one not escaped by an odd number of backslashes.
        while (start > 0) {
            start--;
            if (text[start] != '"')
                continue;
            std::size_t slashes = 0;
            while (slashes < start && text[start - 1 - slashes] == '\\')
                slashes++;
            if (slashes % 2 == 0)
                break;
        }
    } else {
        while (start > 0 && literal_character(text[last]) && literal_character(text[start - 1]))
            start--;
    }
    return start;
}

// The place of the fault's first byte, as an editor counts: lines from 1, and characters from 1
// on that line. (The line and column in nlohmann's own message can be off: after a number at the
// end of a line it names column 0.)
void set_place(JsonRefusal& refusal, std::string_view text, std::size_t fault) {
    const std::string_view before = text.substr(0, fault);
    const std::size_t line_break = before.rfind('\n');
    const std::size_t line_start = line_break == std::string_view::npos ? 0 : line_break + 1;
    refusal.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    refusal.column = 1 + character_count(before.substr(line_start));
}

}  // namespace

std::variant<nlohmann::json, JsonRefusal> parse_json_checked(std::string_view text) {
    using E = nlohmann::json::parse_event_t;
    std::vector<OpenContainer> open;
    std::optional<std::string> repeated;
    bool value_ended = false;  // the top-level value is complete: whatever fails now is extra text
    auto watch = [&](int depth, E event, nlohmann::json& parsed) {
        switch (event) {
        case E::object_start:
        case E::array_start:
            begin_value(open);
            open.emplace_back().is_array = event == E::array_start;
            break;
        case E::key:
            if (!open.empty()) {
                OpenContainer& object = open.back();
                object.key = parsed.get<std::string>();
                if (!object.names.insert(object.key).second && !repeated)
                    repeated = member_path(open, object.key);
            }
            break;
        case E::value:
            begin_value(open);
            value_ended = value_ended || depth == 0;
            break;
        case E::object_end:
        case E::array_end:
            if (!open.empty())
                open.pop_back();
            value_ended = value_ended || depth == 0;
            break;
        }
        return true;
    };

    JsonRefusal refusal;
    try {
        nlohmann::json value = nlohmann::json::parse(text.data(), text.data() + text.size(), watch, true);
        if (!repeated)
            return value;
    } catch (const nlohmann::json::parse_error& e) {
        set_place(refusal, text, fault_start(text, e.byte, e.what()));
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double: nlohmann gives no place, and the line stays 0.
    }
    if (repeated) {
        refusal = JsonRefusal{};
        refusal.reason = JsonRefusal::Reason::RepeatedName;
        refusal.place = std::move(*repeated);
    } else {
        refusal.reason = value_ended ? JsonRefusal::Reason::TextAfterValue : JsonRefusal::Reason::Syntax;
    }
    return refusal;
}

std::optional<nlohmann::json> parse_json_strict(const std::string& text) {
    std::variant<nlohmann::json, JsonRefusal> parsed = parse_json_checked(text);
    if (nlohmann::json* value = std::get_if<nlohmann::json>(&parsed))
        return std::move(*value);
    return std::nullopt;
}

bool RecordReader::open(const nlohmann::json& record, size_t field_count) {
    if (!record.is_object() && !(record.is_array() && record.size() <= field_count))
        return false;
    record_ = &record;
    return true;
}

const nlohmann::json& RecordReader::field(size_t index, const char* name) const {
    if (record_->is_array())
        return index < record_->size() ? (*record_)[index] : null_;
    auto found = record_->find(name);
    return found == record_->end() ? null_ : *found;
}

std::optional<std::uint32_t> json_u32(const nlohmann::json& value) {
    if (!value.is_number_unsigned())
        return std::nullopt;
    const auto n = value.get<std::uint64_t>();
    if (n > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(n);
}
