#include "tweaks/records/backup.h"

#include <cstdio>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tweaks/records/json_text.h"

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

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
    return ojson("Missing");
}

std::optional<RegValue> reg_value_from(const json& j) {
    if (j.is_string())
        return j.get<std::string>() == "Missing" ? std::optional<RegValue>(RegValue::Missing()) : std::nullopt;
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
            if (!n || *n > 255)
                return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(*n));
        }
        return RegValue::Bin(std::move(bytes));
    }
    return std::nullopt;  // an unknown variant
}

template <class T>
ojson optional_text(const std::optional<T>& value) {
    return value ? ojson(*value) : ojson(nullptr);
}

// Each reader below leaves `out` alone and answers false when the value has the wrong shape.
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

bool read_optional_text(const json& j, std::optional<std::string>& out) {
    if (j.is_null())
        return true;
    if (!j.is_string())
        return false;
    out = j.get<std::string>();
    return true;
}

bool read_dx(const json& j, std::map<std::string, std::optional<std::string>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_object())
        return false;
    for (const auto& [key, value] : j.items()) {
        std::optional<std::string> text;
        if (!read_optional_text(value, text))
            return false;
        out[key] = text;
    }
    return true;
}

bool read_gpu(const json& j, std::optional<std::pair<std::string, RegValue>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array() || j.size() != 2 || !j[0].is_string())
        return false;
    std::optional<RegValue> value = reg_value_from(j[1]);
    if (!value)
        return false;
    out = std::make_pair(j[0].get<std::string>(), *value);
    return true;
}

bool read_power_settings(const json& j, std::map<std::string, std::pair<std::string, std::uint32_t>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_object())
        return false;
    for (const auto& [key, value] : j.items()) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_string())
            return false;
        std::optional<std::uint32_t> n = json_u32(value[1]);
        if (!n)
            return false;
        out[key] = {value[0].get<std::string>(), *n};
    }
    return true;
}

bool read_access(const json& j, std::optional<std::array<std::uint32_t, 3>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array() || j.size() != 3)
        return false;
    std::array<std::uint32_t, 3> flags{};
    for (size_t i = 0; i < 3; i++) {
        std::optional<std::uint32_t> n = json_u32(j[i]);
        if (!n)
            return false;
        flags[i] = *n;
    }
    out = flags;
    return true;
}

bool read_optional_bool(const json& j, std::optional<bool>& out) {
    if (j.is_null())
        return true;
    if (!j.is_boolean())
        return false;
    out = j.get<bool>();
    return true;
}

bool read_text_list(const json& j, std::vector<std::string>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array())
        return false;
    for (const json& item : j) {
        if (!item.is_string())
            return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool read_animations(const json& j, std::optional<std::pair<bool, bool>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array() || j.size() != 2 || !j[0].is_boolean() || !j[1].is_boolean())
        return false;
    out = std::make_pair(j[0].get<bool>(), j[1].get<bool>());
    return true;
}

std::string backup_path() {
    return join_path(data_folder(), "backup.json");
}

std::string aside_path(const std::string& folder) {
    const LocalTime now = local_time();
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string path = join_path(folder, std::string("backup.unreadable-") + stamp + ".json");
    for (int n = 2; is_file(path) && n < 100; n++)
        path = join_path(folder, std::string("backup.unreadable-") + stamp + "-" + std::to_string(n) + ".json");
    return path;
}

}  // namespace

bool Backup::operator==(const Backup& o) const {
    return reg == o.reg && dx == o.dx && gpu == o.gpu && gpu_multi == o.gpu_multi && power_prev == o.power_prev &&
           power_ours == o.power_ours && power_mode_prev == o.power_mode_prev && power_settings == o.power_settings &&
           access == o.access && hibernate_was_on == o.hibernate_was_on && defender_added == o.defender_added &&
           animations == o.animations;
}

std::string reg_backup_key(const std::string& tweak_id, RegRoot root, const std::string& path, const std::string& name) {
    return tweak_id + "|" + root_name(root) + "|" + path + "|" + name;
}

std::string data_folder() {
    const std::optional<std::string> appdata = environment_variable("APPDATA");
    return join_path(appdata ? *appdata : std::string("."), "ZintraBoost");
}

std::string backup_to_json(const Backup& b) {
    ojson out = ojson::object();
    ojson reg = ojson::object();
    for (const auto& [key, value] : b.reg)
        reg[key] = reg_value_json(value);
    out["reg"] = reg;
    ojson dx = ojson::object();
    for (const auto& [key, value] : b.dx)
        dx[key] = optional_text(value);
    out["dx"] = dx;
    out["gpu"] = b.gpu ? ojson::array({b.gpu->first, reg_value_json(b.gpu->second)}) : ojson(nullptr);
    ojson gpu_multi = ojson::object();
    for (const auto& [key, value] : b.gpu_multi)
        gpu_multi[key] = reg_value_json(value);
    out["gpu_multi"] = gpu_multi;
    out["power_prev"] = optional_text(b.power_prev);
    out["power_ours"] = optional_text(b.power_ours);
    out["power_mode_prev"] = optional_text(b.power_mode_prev);
    ojson power_settings = ojson::object();
    for (const auto& [key, value] : b.power_settings)
        power_settings[key] = ojson::array({value.first, value.second});
    out["power_settings"] = power_settings;
    out["access"] = b.access ? ojson::array({(*b.access)[0], (*b.access)[1], (*b.access)[2]}) : ojson(nullptr);
    out["hibernate_was_on"] = optional_text(b.hibernate_was_on);
    ojson defender = ojson::array();
    for (const std::string& folder : b.defender_added)
        defender.push_back(folder);
    out["defender_added"] = defender;
    out["animations"] = b.animations ? ojson::array({b.animations->first, b.animations->second}) : ojson(nullptr);
    return write_json_text(out);
}

std::optional<Backup> backup_from_json(const std::string& text) {
    std::optional<json> parsed = parse_json_strict(text);
    RecordReader r;
    if (!parsed || !r.open(*parsed, 12))
        return std::nullopt;
    Backup b;
    const bool ok = read_reg_map(r.field(0, "reg"), b.reg) && read_dx(r.field(1, "dx"), b.dx) &&
                    read_gpu(r.field(2, "gpu"), b.gpu) && read_reg_map(r.field(3, "gpu_multi"), b.gpu_multi) &&
                    read_optional_text(r.field(4, "power_prev"), b.power_prev) &&
                    read_optional_text(r.field(5, "power_ours"), b.power_ours) &&
                    read_optional_text(r.field(6, "power_mode_prev"), b.power_mode_prev) &&
                    read_power_settings(r.field(7, "power_settings"), b.power_settings) &&
                    read_access(r.field(8, "access"), b.access) &&
                    read_optional_bool(r.field(9, "hibernate_was_on"), b.hibernate_was_on) &&
                    read_text_list(r.field(10, "defender_added"), b.defender_added) &&
                    read_animations(r.field(11, "animations"), b.animations);
    if (!ok)
        return std::nullopt;
    return b;
}

Backup load_backup() {
    const std::string path = backup_path();
    if (!is_file(path))
        return Backup{};
    std::optional<std::string> text = read_file(path);
    if (text)
        if (std::optional<Backup> backup = backup_from_json(*text))
            return *backup;
    move_file_replacing(path, aside_path(data_folder()), true);
    return Backup{};
}

Status save_backup(const Backup& backup) {
    const std::string folder = data_folder();
    create_directories(folder);  // a folder that cannot be made shows in the write below
    const std::string tmp = join_path(folder, "backup.tmp");
    if (Status written = write_file_saying_why(tmp, backup_to_json(backup), true); !written.ok())
        return written;
    return move_file_saying_why(tmp, join_path(folder, "backup.json"), true);
}
