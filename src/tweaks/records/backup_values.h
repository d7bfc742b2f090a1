#pragma once
// How the values in backup.json are written and read, shared by the kinds that keep them: a
// registry value, an optional text or flag. Each reader leaves `out` alone and answers false when
// the value has the wrong shape; null reads as nothing recorded.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "reg/reg_value.h"
#include "text/json_text.h"

nlohmann::ordered_json reg_value_json(const RegValue& value);
std::optional<RegValue> reg_value_from(const nlohmann::json& j);

template <class T>
nlohmann::ordered_json optional_text(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// An object of registry values by key.
nlohmann::ordered_json reg_map_json(const std::map<std::string, RegValue>& values);
bool read_reg_map(const nlohmann::json& j, std::map<std::string, RegValue>& out);
bool read_optional_text(const nlohmann::json& j, std::optional<std::string>& out);
bool read_optional_bool(const nlohmann::json& j, std::optional<bool>& out);
