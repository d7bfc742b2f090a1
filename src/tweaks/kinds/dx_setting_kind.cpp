// A setting inside DirectXUserGlobalSettings (windowed_opt).
#include "tweaks/kinds/dx_setting_kind.h"
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "text/unicode.h"
#include "tweaks/kinds/kind_texts.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// The text with the pair `name` set to `value` where it stands (or removed, with its ';', for no
// value), every other byte as it was; a pair that is not there yet is added at the end. So a revert
// gives back the user's text byte for byte. Pieces are found as dx_settings reads them.
std::string dx_text_with(const std::string& text, const std::string& name, const std::optional<std::string>& value) {
    // With "A=1;B=2;", setting B to 3 finds its piece from 4 to 7 and gives "A=1;B=3;". Removing A
    // cuts 0 to 4 and leaves "B=2;". The first piece with the name is the one changed.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        // The name is compared as it stands, spaces included, so " B=2" is not B. A piece without
        // '=' is all name, because find then gives npos and substr takes the whole piece.
        if (!trim_text(piece).empty() && piece.substr(0, piece.find('=')) == name) {
            if (value)
                return text.substr(0, start) + name + "=" + *value + text.substr(end);
            // The pair's own ';' goes with it. A last pair without one ends at the end of the
            // text, where there is nothing more to step over.
            return text.substr(0, start) + text.substr(end < text.size() ? end + 1 : end);
        }
        start = end + 1;
    }
    // Removing a pair that is not there must not add a separator or change the text in any other
    // way.
    if (!value)
        return text;
    // "A=1" becomes "A=1;B=2;", while an empty text becomes "B=2;" with no ';' in front.
    const bool needs_separator = !text.empty() && text.back() != ';';
    return text + (needs_separator ? ";" : "") + name + "=" + *value + ";";
}

// All the pairs share one registry text, so it is read afresh and only the named pair is changed;
// writing the pair alone would wipe the user's other settings. A value that is not a text is
// treated as empty, and an empty result is written as Missing, not as an empty text.
Status set_dx_setting(const std::string& name, const std::optional<std::string>& value) {
    const RegValue current = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS);
    const std::string text = dx_text_with(current.kind == RegValue::Kind::Str ? current.str : "", name, value);
    return write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS,
                       text.empty() ? RegValue::Missing() : RegValue::Str(text));
}

Step apply(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
    // Having the key is what counts as recorded, even with no value under it. Testing the value
    // instead would make a second apply record the wanted setting as the old one.
    if (!backup.dx.count(tweak.id)) {
        std::optional<std::string> old;
        for (const auto& [name, value] : dx_settings())
            if (name == tweak.dx.name) {
                // The search stops at the first match because dx_text_with also changes the first,
                // so the recorded value belongs to the pair that gets replaced.
                old = value;
                break;
            }
        // If no pair matched, this records an empty optional: the setting was absent, and a revert
        // must remove it again.
        backup.dx[tweak.id] = old;
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_dx_setting(tweak.dx.name, tweak.dx.want);
}

// The change is told as the one pair it sets, not as the whole text that holds it.
Status preview(const Tweak& tweak, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    const RegValue current = pc.read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS);
    const std::string now = current.kind == RegValue::Kind::Str ? current.str : "";
    const std::string text = dx_text_with(now, tweak.dx.name, tweak.dx.want);
    pc.write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS,
                   text.empty() ? RegValue::Missing() : RegValue::Str(text), "", false);
    std::string was = "not set";
    for (const auto& [name, value] : dx_pairs(now))
        if (name == tweak.dx.name)
            was = value;
    pc.note(PlannedChange{tweak.dx.name, was, tweak.dx.want});
    return Status::success();
}

Step revert(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
    auto recorded = backup.dx.find(tweak.id);
    // There are three cases: a recorded text is put back, a recorded absence removes the pair, and
    // with no record at all the tweak's default value is written.
    const std::optional<std::string> value =
        recorded != backup.dx.end() ? recorded->second : std::optional<std::string>(tweak.dx.default_value);
    if (Status written = set_dx_setting(tweak.dx.name, value); !written.ok())
        return written;
    // Erased after the write, so a failed revert can still find the old value.
    backup.dx.erase(tweak.id);
    return Status::success();
}

bool active(const Tweak& tweak, const DetectionContext&) {
    // The value must match exactly; a pair with the right name and another value, or no pair at
    // all, means not active.
    for (const auto& [name, value] : dx_settings())
        if (name == tweak.dx.name && value == tweak.dx.want)
            return true;
    return false;
}

std::vector<std::string> details(const Tweak& tweak, const std::optional<std::string>&, const ScanReadings&) {
    std::string now = "absent";
    for (const auto& [name, value] : dx_settings())
        if (name == tweak.dx.name)
            now = name + "=" + value;
    return {std::string("HKCU\\") + GPU_PREFERENCES_KEY + "\\" + DX_GLOBAL_SETTINGS + ": writes " + tweak.dx.name + "=" +
            tweak.dx.want + ", now " + now};
}

bool recorded(const Backup& backup, const std::string& id) {
    return backup.dx.count(id) != 0;
}

// Its part of backup.json.
bool read_dx(const json& j, std::map<std::string, std::optional<std::string>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_object())
        return false;
    for (const auto& [key, value] : j.items()) {
        std::optional<std::string> text;
        if (!read_optional_text(value, text))
            return false;
        // An entry without a text is stored too, since for revert it means "absent before" and not
        // "never recorded".
        out[key] = text;
    }
    return true;
}

ordered_json write_dx_member(const Backup& b) {
    ordered_json dx = ordered_json::object();
    // Entries with no value are written as well; leaving them out would make a revert after a
    // restart write the default instead of removing the pair.
    for (const auto& [key, value] : b.dx)
        dx[key] = optional_text(value);
    return dx;
}

bool read_dx_member(const json& j, Backup& b) {
    return read_dx(j, b.dx);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> dx_settings() {
    const RegValue value = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS);
    return value.kind == RegValue::Kind::Str ? dx_pairs(value.str) : std::vector<std::pair<std::string, std::string>>{};
}

std::vector<std::pair<std::string, std::string>> dx_pairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!trim_text(piece).empty()) {
            const size_t equals = piece.find('=');
            if (equals == std::string::npos)
                pairs.emplace_back(piece, "");
            else
                pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        }
        start = end + 1;
    }
    return pairs;
}

const KindOps& dx_setting_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"dx", write_dx_member, read_dx_member}}};
        kind.scope = per_user_scope;
        kind.preview = preview;
        return kind;
    }();
    return ops;
}
