#include "tweaks/records/json_text.h"

#include <set>
#include <vector>

std::string write_json_text(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::json> parse_json_strict(const std::string& text) {
    std::vector<std::set<std::string>> open_objects;
    bool duplicate = false;
    auto watch_keys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) {
            open_objects.emplace_back();
        } else if (event == E::object_end) {
            if (!open_objects.empty())
                open_objects.pop_back();
        } else if (event == E::key && !open_objects.empty()) {
            if (!open_objects.back().insert(parsed.get<std::string>()).second)
                duplicate = true;
        }
        return true;
    };
    nlohmann::json value = nlohmann::json::parse(text, watch_keys, false);
    if (value.is_discarded() || duplicate)
        return std::nullopt;
    return value;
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
