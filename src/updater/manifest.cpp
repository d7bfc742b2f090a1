/*
 * Turns the manifest's text into an Info in two stages: read_json_members checks the syntax and
 * lists the members, then read_manifest matches them to fields and applies the rules on
 * duplicates, types and required keys. The first broken rule ends the reading, and no partly
 * filled Info is returned.
 */
#include "updater/manifest.h"

#include <set>
#include <vector>

#include "updater/json_members.h"

namespace {

std::string quoted(const std::string& key) {
    return "`" + key + "`";
}

}  // namespace

Result<Info> read_manifest(std::string_view text) {
    Result<std::vector<JsonMember>> members = read_json_members(text);
    if (!members.ok())
        return Result<Info>::failure(members.error());

    Info info;
    std::set<std::string> seen;
    for (const JsonMember& member : members.value()) {
        // Comes before the lookup, so an unknown key given twice fails as well, although its value
        // would be ignored.
        if (!seen.insert(member.key).second)
            return Result<Info>::failure("duplicate field " + quoted(member.key));
        std::string* field = member.key == "version" ? &info.version
                             : member.key == "file"  ? &info.file
                             : member.key == "sha256" ? &info.sha256
                             : member.key == "notes" ? &info.notes
                                                     : nullptr;
        if (!field)
            continue;  // keys of later manifest versions
        if (member.kind != JsonKind::String)
            return Result<Info>::failure(std::string("invalid type: ") + json_kind_name(member.kind) +
                                         ", expected a string" + json_position(member.line, member.column));
        *field = member.text;
    }
    // Tests presence, not content: "version": "" passes. An empty object is reported as missing
    // `version`, the first in this list.
    for (const char* required : {"version", "file", "sha256"})
        if (!seen.count(required))
            return Result<Info>::failure("missing field " + quoted(required));
    return Result<Info>::success(std::move(info));
}

// Two dots are refused anywhere in the name, so a..b.exe fails too.
bool is_safe_file_name(std::string_view file) {
    return file.find('/') == std::string_view::npos && file.find('\\') == std::string_view::npos &&
           file.find("..") == std::string_view::npos;
}
