/*
 * Cuts a plan's listing into parts at the lines that hold a GUID and answers from those parts. The
 * parts are views into the caller's listing, so they hold only while that text lives; the public
 * functions return copies. A setting belongs to the nearest subgroup above it, so the parts must
 * stay in listing order.
 */
#include "power/plan_listing.h"

#include "power/power.h"
#include "text/ascii.h"

namespace {

struct Part {
    std::string guid;
    std::string_view text;  // from its GUID line to the next part
    bool setting = false;
};

std::vector<Part> parts_of(std::string_view listing) {
    std::vector<Part> parts;
    size_t at = 0;
    while (at < listing.size()) {
        size_t end = listing.find('\n', at);
        end = end == std::string_view::npos ? listing.size() : end + 1;
        const std::string_view line = listing.substr(at, end - at);
        // Lines ahead of the first GUID belong to no part and are dropped. A later line without a
        // GUID widens the last view by its own length, which works because the lines lie in the
        // listing without a gap.
        if (std::optional<std::string> guid = first_guid(line))
            parts.push_back(Part{*guid, line, false});
        else if (!parts.empty())
            parts.back().text = std::string_view(parts.back().text.data(), parts.back().text.size() + line.size());
        at = end;
    }
    // Starts at 1 because part 0 is the plan, whatever it holds.
    for (size_t i = 1; i < parts.size(); i++)
        parts[i].setting = parse_ac_index(parts[i].text).has_value();
    return parts;
}

bool is_word_break(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ':';
}

// A part is named by its GUID or by its alias, a word of its own lines.
bool names(const Part& part, std::string_view name) {
    if (ascii_equal_ignoring_case(part.guid, name))
        return true;
    const std::string_view text = part.text;
    // Only whole words count: "SUB_SLEEP" is found in "Alias: SUB_SLEEP", but "SUB" is not, as '_'
    // is no word break.
    for (size_t at = 0; at + name.size() <= text.size(); at++) {
        const bool starts = at == 0 || is_word_break(text[at - 1]);
        const bool ends = at + name.size() == text.size() || is_word_break(text[at + name.size()]);
        if (starts && ends && ascii_equal_ignoring_case(text.substr(at, name.size()), name))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> plan_listing_args(const std::string& scheme) {
    return {"/qh", scheme};
}

std::optional<std::string> setting_in_listing(std::string_view listing, std::string_view subgroup,
                                              std::string_view setting) {
    // An empty name would match between two neighbouring word breaks, such as ": ".
    if (subgroup.empty() || setting.empty())
        return std::nullopt;
    const std::vector<Part> parts = parts_of(listing);
    const Part* group = nullptr;
    for (size_t i = 1; i < parts.size(); i++) {
        if (!parts[i].setting)
            group = &parts[i];
        else if (group && names(*group, subgroup) && names(parts[i], setting))
            return std::string(parts[0].text) + std::string(group->text) + std::string(parts[i].text);
    }
    return std::nullopt;
}

std::optional<std::string> plan_line_of_listing(std::string_view listing) {
    const std::vector<Part> parts = parts_of(listing);
    if (parts.empty())
        return std::nullopt;
    const std::string_view text = parts[0].text;
    return std::string(text.substr(0, text.find('\n')));
}
