/*
 * Converts registry values, maps of them, and optional texts and flags between memory and JSON. A
 * registry value is an object with one member named after its kind, or the bare string "Missing",
 * and the reader accepts just these forms. The map functions apply this to each entry. The readers
 * report a wrong shape to their caller, where it leads to the rejection of the whole backup.
 */
#include "tweaks/records/backup_values.h"


using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// A Dword of 6 becomes {"Dword": 6}, and the two bytes 0x0A 0xFF become {"Bin": [10, 255]}.
// "Missing" is a value in its own right: it records that the registry value did not exist before
// the change.
ojson reg_value_json(const RegValue& value) {
    switch (value.kind) {
    case RegValue::Kind::Dword: return ojson{{"Dword", value.dword}};
    case RegValue::Kind::Str: return ojson{{"Str", value.str}};
    case RegValue::Kind::Bin: {
        ojson bytes = ojson::array();
        for (std::uint8_t b : value.bin)
            bytes.push_back(b);
        return ojson{{"Bin", bytes}};
    }
    case RegValue::Kind::Missing: return ojson("Missing");
    }
    // Each case above returns; this covers a `kind` outside the enumerators.
    return ojson("Missing");
}

std::optional<RegValue> reg_value_from(const json& j) {
    if (j.is_string())
        return j.get<std::string>() == "Missing" ? std::optional<RegValue>(RegValue::Missing()) : std::nullopt;
    // Exactly one member is required, which also makes begin() below valid to read.
    if (!j.is_object() || j.size() != 1)
        return std::nullopt;
    // The member through an iterator that lives on: items() would hand out a temporary.
    const json::const_iterator member = j.begin();
    const std::string& variant = member.key();
    const json& payload = member.value();
    if (variant == "Dword") {
        std::optional<std::uint32_t> n = json_u32(payload);
        return n ? std::optional<RegValue>(RegValue::Dword(*n)) : std::nullopt;
    }
    if (variant == "Str")
        return payload.is_string() ? std::optional<RegValue>(RegValue::Str(payload.get<std::string>())) : std::nullopt;
    if (variant == "Bin") {
        if (!payload.is_array())
            return std::nullopt;
        std::vector<std::uint8_t> bytes;
        for (const json& b : payload) {
            std::optional<std::uint32_t> n = json_u32(b);
            // 256 is refused here, as the cast below would turn it into 0 and the restored bytes
            // would differ from the recorded ones.
            if (!n || *n > 255)
                return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(*n));
        }
        return RegValue::Bin(std::move(bytes));
    }
    return std::nullopt;  // an unknown variant
}

ojson reg_map_json(const std::map<std::string, RegValue>& values) {
    ojson out = ojson::object();
    for (const auto& [key, value] : values)
        out[key] = reg_value_json(value);
    return out;
}

// Entries are stored one at a time, so a false answer can come after some of them are already in
// `out`; backup_from_json discards its record in that case.
bool read_reg_map(const json& j, std::map<std::string, RegValue>& out) {
    if (j.is_null())
        return true;
    if (!j.is_object())
        return false;
    for (const auto& [key, value] : j.items()) {
        std::optional<RegValue> v = reg_value_from(value);
        if (!v)
            return false;
        out[key] = *v;
    }
    return true;
}

// null leaves `out` as it was and still counts as success, which matches optional_text writing
// null for an absent value. An empty string is a recorded value, not an absent one.
bool read_optional_text(const json& j, std::optional<std::string>& out) {
    if (j.is_null())
        return true;
    if (!j.is_string())
        return false;
    out = j.get<std::string>();
    return true;
}

// Only a JSON true or false is accepted: 0, 1 and "true" are refused. A recorded false stays
// distinct from null, which leaves `out` untouched.
bool read_optional_bool(const json& j, std::optional<bool>& out) {
    if (j.is_null())
        return true;
    if (!j.is_boolean())
        return false;
    out = j.get<bool>();
    return true;
}
