#pragma once
// A strict reader for a document that is one JSON object: it checks the whole text against the
// JSON grammar and returns the object's members in order, with the place of each value, so that
// the caller can report duplicates and wrong types. Errors end in " at line L column C".
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

enum class JsonKind { String, Number, Boolean, Null, Array, Object };

// "a string", "a number", ...: how an error names a value of the kind.
const char* json_kind_name(JsonKind kind);

struct JsonMember {
    std::string key;
    JsonKind kind = JsonKind::Null;
    std::string text;  // the decoded value of a string; empty for other kinds
    int line = 0;      // where the value starts (1-based, columns count characters)
    int column = 0;
};

// " at line L column C".
std::string json_position(int line, int column);

// The members of the top-level object, or the first syntax error with its position.
Result<std::vector<JsonMember>> read_json_members(std::string_view text);
