// The simulated registry: keys and values held in memory, with Windows' raw value types, so that
// reads go through the same decoding as on Windows. Key paths and value names compare without
// regard to ASCII letter case, as in Windows.
#include <algorithm>
#include <map>
#include <mutex>

#include "reg/registry.h"
#include "sim/sim_pc.h"
#include "sim/state_codec.h"
#include "text/ascii.h"
#include "text/unicode.h"

namespace {

// One value as Windows would store it: raw bytes and a type number, decoded only when read. The
// name keeps the spelling it was first written with.
struct SimValue {
    std::string name;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

struct SimKey {
    std::vector<SimValue> values;  // in enumeration order
    bool deny_write = false;       // the key cannot be opened for writing
    unsigned long set_error = 0;   // non-zero: Windows refuses every set with this code
    // Works like set_error, but for deleting values.
    unsigned long delete_error = 0;
};

// Guards keys. The helpers below that touch keys or a SimKey do not lock, so their callers must
// hold it; it is not recursive.
std::mutex registry_mutex;
// A flat map from key_id() to key: a parent is an entry of its own, not an owner of its children.
std::map<std::string, SimKey> keys;

// Lowering the path makes "Software\Test" and "SOFTWARE\TEST" the same entry. Lookups in keys must
// go through this function, or they miss.
std::string key_id(RegRoot root, const std::string& path) {
    return std::string(root_name(root)) + "\\" + ascii_lower(path);
}

// Returns null when there is no such value. The pointer goes into the key's vector, so adding or
// erasing values can invalidate it.
SimValue* find_value(SimKey& key, const std::string& name) {
    for (SimValue& value : key.values)
        if (ascii_lower(value.name) == ascii_lower(name))
            return &value;
    return nullptr;
}

// Creates the key and every key above it, as RegCreateKeyEx does.
SimKey& create_key(RegRoot root, const std::string& path) {
    std::string prefix;
    size_t start = 0;
    while (true) {
        // For "A\B\C" the rounds create "A", "A\B" and "A\B\C". In the last one find() gives npos,
        // which makes substr take the whole path.
        const size_t slash = path.find('\\', start);
        prefix = path.substr(0, slash);
        // Indexing adds the key if it is absent and leaves an existing one with its values and
        // error settings.
        keys[key_id(root, prefix)];
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // The reference stays valid while other keys are added, because a std::map does not move its
    // elements.
    return keys[key_id(root, path)];
}

// Encodes a value the way the registry holds it and sets the type to match. For Missing it returns
// no bytes and leaves the type as the caller set it.
std::vector<std::uint8_t> raw_of(const RegValue& value, std::uint32_t& type) {
    std::vector<std::uint8_t> data;
    switch (value.kind) {
    case RegValue::Kind::Dword:
        type = REG_TYPE_DWORD;
        // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
        for (int i = 0; i < 4; i++)
            data.push_back(static_cast<std::uint8_t>(value.dword >> (8 * i)));
        break;
    case RegValue::Kind::Str:
        type = REG_TYPE_SZ;
        data = sim::utf16_bytes(value.str, true);
        break;
    case RegValue::Kind::Bin:
        type = REG_TYPE_BINARY;
        data = value.bin;
        break;
    case RegValue::Kind::Missing:
        break;
    }
    return data;
}

}  // namespace

namespace sim {

// Gives the units low byte first: "A" with a terminator becomes 41 00 00 00. Without the
// terminator, a test can store a string whose data does not end in NUL.
std::vector<std::uint8_t> utf16_bytes(const std::string& text, bool with_terminator) {
    std::vector<std::uint8_t> data;
    std::u16string units = utf8_to_utf16(text);
    if (with_terminator)
        units += u'\0';
    for (char16_t u : units) {
        data.push_back(static_cast<std::uint8_t>(u & 0xFF));
        data.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return data;
}

void reset_registry() {
    std::lock_guard<std::mutex> lock(registry_mutex);
    keys.clear();
}

// Sets up the registry directly: it ignores denied keys and set errors, is not counted as a change
// and is not told to the observer. This lets a test store types and data that write_value does not
// produce.
void set_raw_value(RegRoot root, const std::string& path, const std::string& name, std::uint32_t type,
                   std::vector<std::uint8_t> data) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    SimKey& key = create_key(root, path);
    if (SimValue* existing = find_value(key, name)) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    key.values.push_back(SimValue{name, type, std::move(data)});
}

// Returns a copy of the undecoded data; a missing key and a missing value look the same.
std::optional<RawValue> raw_value(RegRoot root, const std::string& path, const std::string& name) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto key = keys.find(key_id(root, path));
    if (key == keys.end())
        return std::nullopt;
    if (SimValue* value = find_value(key->second, name))
        return RawValue{value->type, value->data};
    return std::nullopt;
}

namespace {

// Where Windows keeps the power plans, which powercfg_state() holds: compared there.
bool holds_power_plans(const std::string& key) {
    const std::string lower = ascii_lower(key);
    for (const char* plans : {"hklm\\system\\currentcontrolset\\control\\power\\user\\powerschemes",
                              "hklm\\system\\currentcontrolset\\control\\power\\powersettings"}) {
        const std::string under(plans);
        // The character after the prefix must be a backslash or the end, so a sibling such as
        // "powerschemes2" is not taken for a power plan key.
        if (lower.compare(0, under.size(), under) == 0 && (lower.size() == under.size() || lower[under.size()] == '\\'))
            return true;
    }
    return false;
}

}  // namespace

// Maps "key|value name" to the decoded value, with path and name in lower case, so two snapshots
// compare equal when only the spelling differs. Keys without values leave no trace in it.
std::map<std::string, RegValue> registry_snapshot() {
    std::lock_guard<std::mutex> lock(registry_mutex);
    std::map<std::string, RegValue> values;
    for (const auto& [key, sim_key] : keys) {
        if (holds_power_plans(key))
            continue;
        for (const SimValue& value : sim_key.values)
            values[key + "|" + ascii_lower(value.name)] = value_from_raw(value.type, value.data.data(), value.data.size());
    }
    return values;
}

// Writes the key count, then for each key its id, value count and values as name, type and data.
// restore_registry_state reads the same order, so the two must change together. Denied writes and
// injected errors are not part of the text. Unlike the snapshot, this keeps empty keys, raw types
// and name spelling.
std::string registry_state() {
    std::lock_guard<std::mutex> lock(registry_mutex);
    StateWriter out;
    out.number(keys.size());
    for (const auto& [id, key] : keys) {
        out.bytes(id);
        out.number(key.values.size());
        for (const SimValue& value : key.values) {
            out.bytes(value.name);
            out.number(value.type);
            out.bytes(std::string(value.data.begin(), value.data.end()));
        }
    }
    return out.text();
}

bool restore_registry_state(const std::string& text) {
    StateReader in(text);
    // The text is read into a separate map that replaces keys only at the end, so a refused text
    // leaves the current registry as it was.
    std::map<std::string, SimKey> restored;
    const std::uint64_t key_count = in.number().value_or(0);
    for (std::uint64_t k = 0; k < key_count; k++) {
        const std::optional<std::string> id = in.bytes();
        const std::uint64_t value_count = in.number().value_or(0);
        SimKey& key = restored[id.value_or("")];
        for (std::uint64_t v = 0; v < value_count; v++) {
            const std::optional<std::string> name = in.bytes();
            const std::optional<std::uint64_t> type = in.number();
            const std::optional<std::string> data = in.bytes();
            if (!data)
                return false;
            key.values.push_back(SimValue{*name, static_cast<std::uint32_t>(*type),
                                          std::vector<std::uint8_t>(data->begin(), data->end())});
        }
    }
    if (!in.at_end())
        return false;
    std::lock_guard<std::mutex> lock(registry_mutex);
    // This drops keys that are not in the text, along with denied writes and injected errors set
    // before.
    keys = std::move(restored);
    return true;
}

bool key_exists(RegRoot root, const std::string& path) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    return keys.count(key_id(root, path)) != 0;
}

// Like the two functions below, this adds the key itself if it is absent, but not its parents, so
// key_exists() finds it afterwards.
void deny_key_writes(RegRoot root, const std::string& path) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    keys[key_id(root, path)].deny_write = true;
}

void fail_key_sets(RegRoot root, const std::string& path, unsigned long code) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    keys[key_id(root, path)].set_error = code;
}

void fail_key_deletes(RegRoot root, const std::string& path, unsigned long code) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    keys[key_id(root, path)].delete_error = code;
}

}  // namespace sim

// Missing stands for both an absent key and an absent value. Decoding happens under the lock, as
// it reads the stored bytes in place.
RegValue read_value(RegRoot root, const std::string& path, const std::string& name) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto key = keys.find(key_id(root, path));
    if (key == keys.end())
        return RegValue::Missing();
    const SimValue* value = find_value(key->second, name);
    if (!value)
        return RegValue::Missing();
    return value_from_raw(value->type, value->data.data(), value->data.size());
}

namespace {

// Applies one change with the errors a test has set on the key; write_value does the counting and
// telling around it.
Status change_value(RegRoot root, const std::string& path, const std::string& name, const RegValue& value) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto existing = keys.find(key_id(root, path));
    const bool denied = existing != keys.end() && existing->second.deny_write;
    // A Missing value means delete. On a denied key that succeeds without changing anything, and
    // deleting a name that is not there succeeds too.
    if (value.kind == RegValue::Kind::Missing) {
        if (denied)
            return Status::success();
        SimKey& key = create_key(root, path);
        if (key.delete_error)
            return Status::failure(reg_delete_error(path, name, key.delete_error));
        key.values.erase(std::remove_if(key.values.begin(), key.values.end(),
                                        [&](const SimValue& v) { return ascii_lower(v.name) == ascii_lower(name); }),
                         key.values.end());
        return Status::success();
    }
    if (denied)
        return Status::failure(reg_open_error(path));
    // From here the key exists even if the set is then refused with set_error.
    SimKey& key = create_key(root, path);
    if (key.set_error)
        return Status::failure(reg_write_error(path, name, key.set_error));
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data = raw_of(value, type);
    // Overwriting in place keeps the value's position in the enumeration order and its first
    // spelling.
    if (SimValue* old = find_value(key, name)) {
        old->type = type;
        old->data = std::move(data);
    } else {
        key.values.push_back(SimValue{name, type, std::move(data)});
    }
    return Status::success();
}

}  // namespace

Status write_value(RegRoot root, const std::string& path, const std::string& name, const RegValue& value) {
    // Asked before anything is touched, so a refused change leaves the registry as it was but
    // still uses up its number in the count.
    if (sim::change_fails())
        return Status::failure(value.kind == RegValue::Kind::Missing ? reg_delete_error(path, name, 5)
                                                                     : reg_write_error(path, name, 5));
    Status status = change_value(root, path, name, value);
    // By now change_value has released registry_mutex, so the observer may call registry_state().
    // The text reads like "registry set", then the root, path and name as the caller spelled them.
    if (status.ok())
        sim::note_change(std::string(value.kind == RegValue::Kind::Missing ? "registry delete " : "registry set ") +
                         root_name(root) + "\\" + path + "|" + name);
    return status;
}

std::vector<std::pair<std::string, RegValue>> list_values(RegRoot root, const std::string& path) {
    std::vector<std::pair<std::string, RegValue>> out;
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto key = keys.find(key_id(root, path));
    if (key == keys.end())
        return out;
    // Values come in the order they were first added, with their stored spelling; a key that does
    // not exist gives an empty list.
    for (const SimValue& value : key->second.values)
        out.emplace_back(value.name, value_from_raw(value.type, value.data.data(), value.data.size()));
    return out;
}
