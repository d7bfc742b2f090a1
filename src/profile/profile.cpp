/*
 * Turns the text of a settings file into a Profile and back, and words the refusal when the text
 * breaks a rule. read_profile works from the outside in: size, JSON syntax, header, member names,
 * each list by its ListRule, and last the clash between two lists. It stops at the first fault, so
 * later steps can rely on what earlier ones have checked. write_profile produces the members that
 * the reader accepts, and profile_vocabulary supplies the ids that the reader compares against.
 */
#include "profile/profile.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <variant>

#include "clean/categories.h"
#include "text/unicode.h"
#include "tweaks/catalog.h"
#include "text/json_text.h"

namespace {

using json = nlohmann::json;

// Must agree with check_header and the rules in read_profile: a name missing here is refused even
// if a rule reads it, and a name that only stands here would be accepted and ignored.
const char* const MEMBERS[] = {"format", "version", "tweaks_on", "leave_alone", "startup_off", "clean"};

// Text from the file as a refusal shows it: escaped as in JSON, so that the refusal stays one line,
// and cut short, so that a long name does not push the rest of it out of sight.
std::string shown(std::string_view text) {
    // Counted in characters, not bytes, so that the cut does not split a letter of several bytes.
    constexpr std::size_t LONGEST = 60;
    const bool cut = character_count(text) > LONGEST;
    // The replace handler matters: with nlohmann's default one, dump throws on text that is not
    // valid UTF-8, and the refusal itself would fail.
    const std::string dumped = json(cut ? first_characters(text, LONGEST) : std::string(text))
                                   .dump(-1, ' ', false, json::error_handler_t::replace);
    // Drops the quotes that dump puts around the text, since place and quoted_text add their own
    // marks. A line break inside a name comes out as a backslash and an n.
    return dumped.substr(1, dumped.size() - 2) + (cut ? "..." : "");
}

std::string place(std::string_view name) {
    return "`" + shown(name) + "`";
}

std::string quoted_text(std::string_view text) {
    return "\"" + shown(text) + "\"";
}

// The index counts from 0, so the third id of the list shows as `leave_alone[2]`.
std::string element(const char* list, std::size_t index) {
    return place(std::string(list) + "[" + std::to_string(index) + "]");
}

std::string json_refusal_text(const JsonRefusal& refusal, std::string_view text) {
    const std::string at = refusal.line == 0 ? std::string()
                                             : " (line " + std::to_string(refusal.line) + ", column " +
                                                   std::to_string(refusal.column) + ")";
    switch (refusal.reason) {
    case JsonRefusal::Reason::RepeatedName:
        return place(refusal.place) + " is given twice.";
    case JsonRefusal::Reason::TextAfterValue:
        return "The settings file has more text after its end" + at + ".";
    // Leaves the switch for the two endings below, which tell a wrong encoding from plain bad
    // syntax.
    case JsonRefusal::Reason::Syntax:
        break;
    }
    // A file saved from an editor in another encoding (ANSI, UTF-16) fails here; say what to do.
    if (utf8_lossy(text) != text)
        return "The settings file is not valid JSON" + at + "; it must be saved as UTF-8.";
    return "The settings file is not valid JSON" + at + ".";
}

// Checks `format` before `version`, so that a foreign JSON file is told that it is no settings
// file, not that its version is wrong.
Status check_header(const json& file) {
    const auto format = file.find("format");
    if (format == file.end())
        return Status::failure("`format` is missing: this is not a Zintra Boost settings file.");
    if (!format->is_string() || format->get<std::string>() != PROFILE_FORMAT)
        return Status::failure(std::string("`format` must be \"") + PROFILE_FORMAT + "\".");

    const auto version = file.find("version");
    if (version == file.end())
        return Status::failure("`version` is missing.");
    // A number written as 1.0 is a float to nlohmann and is refused here, although its value is
    // whole.
    if (!version->is_number_integer())
        return Status::failure("`version` must be a whole number.");
    // nlohmann keeps every number without a sign as unsigned, so a signed one is negative.
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() < 1)
        return Status::failure("`version` must be 1 or more.");
    // Kept at 64 bits until after the comparison: cut to 32 bits, 4294967297 would turn into 1 and
    // pass as a version this program reads.
    const std::uint64_t number = version->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(PROFILE_VERSION))
        return Status::failure("This settings file is for a newer Zintra Boost (version " + std::to_string(number) +
                               "); this one reads version " + std::to_string(PROFILE_VERSION) + ".");
    return Status::success();
}

// What read_list needs to know about one member. It holds bare pointers, so the strings and the id
// list must outlive it; in read_profile they are literals and the caller's vocabulary.
struct ListRule {
    const char* name;
    const char* kind;                       // "a list of <kind>"
    const std::vector<std::string>* known;  // null: any text but the empty one
    const char* unknown;                    // what an id not in `known` is called
};

// Returns the items in file order or the first fault among them. An empty list is valid.
Result<std::vector<std::string>> read_list(const json& value, const ListRule& rule) {
    using R = Result<std::vector<std::string>>;
    if (!value.is_array())
        return R::failure(place(rule.name) + " must be a list of " + rule.kind + ".");
    std::vector<std::string> items;
    std::map<std::string, std::size_t> first_index;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string())
            return R::failure(element(rule.name, i) + " must be text.");
        std::string text = value[i].get<std::string>();
        if (rule.known) {
            bool found = false;
            // Ids are compared exactly, so another case makes an id unknown.
            for (const std::string& id : *rule.known)
                found = found || id == text;
            if (!found)
                return R::failure(element(rule.name, i) + ": " + rule.unknown + " " + quoted_text(text) + ".");
        } else if (text.empty()) {
            return R::failure(element(rule.name, i) + " must not be empty.");
        }
        // emplace leaves an existing entry alone and returns it, which gives the earlier position.
        // With ["hags", "game_mode", "hags"] in tweaks_on, index 2 is not fresh and first->second
        // is 0, so the refusal names tweaks_on[2] and tweaks_on[0].
        const auto [first, fresh] = first_index.emplace(text, i);
        if (!fresh)
            return R::failure(element(rule.name, i) + ": " + quoted_text(text) + " is listed already at " +
                              element(rule.name, first->second) + ".");
        // The text may be moved only now: the map has its own copy, and the refusals above still
        // needed the original.
        items.push_back(std::move(text));
    }
    return R::success(std::move(items));
}

// The list when the file has it.
Result<std::optional<std::vector<std::string>>> read_member(const json& file, const ListRule& rule) {
    using R = Result<std::optional<std::vector<std::string>>>;
    // An absent member succeeds with nothing, which stays distinct from a member given as [];
    // `clean` depends on that difference.
    const auto member = file.find(rule.name);
    if (member == file.end())
        return R::success(std::nullopt);
    Result<std::vector<std::string>> list = read_list(*member, rule);
    if (!list.ok())
        return R::failure(list.error());
    return R::success(std::move(list.value()));
}

}  // namespace

Result<Profile> read_profile(std::string_view text, const ProfileVocabulary& known) {
    using R = Result<Profile>;
    // Measured in bytes before parsing, so an oversized text is never parsed. Exactly 1048576
    // bytes still pass.
    if (text.size() > PROFILE_LIMIT)
        return R::failure("The settings file is larger than 1 MiB.");
    std::variant<json, JsonRefusal> parsed = parse_json_checked(text);
    if (const JsonRefusal* refusal = std::get_if<JsonRefusal>(&parsed))
        return R::failure(json_refusal_text(*refusal, text));
    const json& file = std::get<json>(parsed);
    if (!file.is_object())
        return R::failure("The settings file is not a JSON object ({ ... }).");

    // The header first: a later version may have members this one does not know.
    if (Status header = check_header(file); !header.ok())
        return R::failure(header.error());
    for (auto member = file.begin(); member != file.end(); ++member) {
        bool ours = false;
        for (const char* name : MEMBERS)
            ours = ours || member.key() == name;
        if (!ours)
            return R::failure(place(member.key()) + " is not a member of a settings file.");
    }
    // Also the ground for reading lists[0] below without testing it.
    if (!file.contains("tweaks_on"))
        return R::failure("`tweaks_on` is missing (write [] for none).");

    // The order counts twice: the lists are taken out by position further down, and with faults in
    // several lists the first rule's fault is the one reported. A new rule belongs at the end,
    // with its name in MEMBERS.
    const ListRule rules[] = {
        {"tweaks_on", "tweak ids", &known.tweak_ids, "unknown tweak id"},
        {"leave_alone", "tweak ids", &known.tweak_ids, "unknown tweak id"},
        {"startup_off", "startup item names", nullptr, ""},
        {"clean", "Clean up category ids", &known.clean_ids, "unknown category id"},
    };
    std::optional<std::vector<std::string>> lists[std::size(rules)];
    for (std::size_t i = 0; i < std::size(rules); ++i) {
        Result<std::optional<std::vector<std::string>>> list = read_member(file, rules[i]);
        if (!list.ok())
            return R::failure(list.error());
        lists[i] = std::move(list.value());
    }
    Profile profile;
    profile.tweaks_on = std::move(*lists[0]);
    profile.leave_alone = std::move(lists[1]).value_or(std::vector<std::string>{});
    profile.startup_off = std::move(lists[2]).value_or(std::vector<std::string>{});
    // Stays optional, unlike the two lists above, where absent and empty come to the same thing.
    profile.clean = std::move(lists[3]);

    // Runs after both lists have passed on their own, so each id here is known and stands once in
    // its list. The place named is the one in leave_alone.
    for (std::size_t i = 0; i < profile.leave_alone.size(); ++i)
        for (const std::string& on : profile.tweaks_on)
            if (on == profile.leave_alone[i])
                return R::failure(element("leave_alone", i) + ": " + quoted_text(on) +
                                  " is in `tweaks_on` too; a tweak is either set or left alone.");
    return R::success(std::move(profile));
}

std::string write_profile(const Profile& profile) {
    // The ordered type keeps members in the order they are added; plain nlohmann::json would sort
    // them by name.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["format"] = PROFILE_FORMAT;
    out["version"] = PROFILE_VERSION;
    // Written even when empty, because read_profile refuses a file without it.
    out["tweaks_on"] = profile.tweaks_on;
    if (!profile.leave_alone.empty())
        out["leave_alone"] = profile.leave_alone;
    if (!profile.startup_off.empty())
        out["startup_off"] = profile.startup_off;
    // Tests for presence, not for content: an empty list is written as [] and reads back as an
    // empty list.
    if (profile.clean)
        out["clean"] = *profile.clean;
    return write_json_text(out);
}

ProfileVocabulary profile_vocabulary() {
    ProfileVocabulary known;
    for (const Tweak& tweak : catalog())
        known.tweak_ids.push_back(tweak.id);
    // The table takes its folders from the environment, but every category and its id is always
    // in it, so the ids a file may name are the same on every PC.
    for (const CleanCategory& category : build_clean_categories())
        known.clean_ids.push_back(category.id);
    return known;
}
