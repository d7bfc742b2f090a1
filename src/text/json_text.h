#pragma once
// JSON reading and writing shared by the program's two record files and the settings file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

// Two-space indentation, one member or element per line, ": " after names, UTF-8 as it is, no
// final line break.
std::string write_json_text(const nlohmann::ordered_json& value);

// Parses strictly: invalid JSON, a member name given twice in one object, or text after the value
// all give nothing.
std::optional<nlohmann::json> parse_json_strict(const std::string& text);

// Why parse_json_checked refused a text, for a reader that tells the user where to look.
struct JsonRefusal {
    enum class Reason { Syntax, TextAfterValue, RepeatedName };
    Reason reason = Reason::Syntax;
    // Syntax, TextAfterValue: where the fault begins, as a line and a column of characters,
    // both from 1; line 0 when nlohmann gave no place (a number too large).
    std::size_t line = 0;
    std::size_t column = 0;
    // RepeatedName: the member as a path from the top, such as tweaks_on, a.b or list[2].name.
    std::string place;
};

// parse_json_strict's checks, with the reason for a refusal. A name given twice is
// reported before a syntax error further on, as the first fault in the text.
std::variant<nlohmann::json, JsonRefusal> parse_json_checked(std::string_view text);

// Lenient access to a record written as an object of named members or as an array of the members'
// values in field order. A missing member gives null.
class RecordReader {
public:
    // False when the value is neither an object nor an array of at most `field_count` values.
    bool open(const nlohmann::json& record, size_t field_count);
    const nlohmann::json& field(size_t index, const char* name) const;

private:
    const nlohmann::json* record_ = nullptr;
    nlohmann::json null_;
};

// Unsigned 32-bit numbers only (no sign, no fraction).
std::optional<std::uint32_t> json_u32(const nlohmann::json& value);
