/*
 * Turns each power plan operation into a powercfg command line and reads the answer by the shape
 * of its words, GUIDs and 0x numbers, because the labels change with the PC's language. The
 * functions that take a PowercfgRunner can be answered from a PowercfgMemo; the others start
 * powercfg through run_powercfg directly. No state is kept here between calls.
 */
#include "power/power.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "commands/tool_calls.h"
#include "text/ascii.h"
#include "text/unicode.h"

namespace {

// The cast matters: isxdigit is undefined for a negative char, which a UTF-8 byte can be.
bool is_hex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Drops what powercfg printed and keeps only whether it worked, with its error.
Status status_of(const Result<std::string>& run) {
    return run.ok() ? Status::success() : Status::failure(run.error());
}

// Splits at every Unicode white-space character, skipping empty words.
std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    // In UTF-16 a white-space character outside ASCII is one unit, so a single test finds it; in
    // UTF-8 it would be several bytes.
    std::u16string units = utf8_to_utf16(text);
    std::u16string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back(utf16_to_utf8_lossy(word));
        word.clear();
    };
    for (char16_t u : units) {
        if (is_unicode_space(u))
            flush();
        else
            word += u;
    }
    // The last word has no white space after it to flush it.
    flush();
    return words;
}

// "0x00000064" gives 100. One '+' after the prefix is accepted, so "0x+64" gives 100 too; "0x",
// "0x+", "0X64" and "64" give nothing.
std::optional<std::uint32_t> parse_hex_word(const std::string& word) {
    if (word.size() < 3 || word[0] != '0' || word[1] != 'x')
        return std::nullopt;
    size_t i = 2;
    if (word[i] == '+')
        i++;
    if (i >= word.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < word.size(); i++) {
        if (!is_hex(word[i]))
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(word[i]))
                                                            ? word[i] - '0'
                                                            : ascii_lower(word[i]) - 'a' + 10);
        // Tested after each digit, so `value` enters a round at 0xFFFFFFFF or less and value * 16
        // + 15 cannot overflow 64 bits. Leading zeros do no harm, however many there are.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// Tries every start position, with hyphens required at offsets 8, 13, 18 and 23 and hexadecimal
// digits elsewhere. The characters around the run are not looked at, so braces or quotes do not
// matter.
std::optional<std::string> first_guid(std::string_view text) {
    for (size_t start = 0; start + 36 <= text.size(); start++) {
        bool match = true;
        for (size_t i = 0; i < 36 && match; i++) {
            const char c = text[start + i];
            match = (i == 8 || i == 13 || i == 18 || i == 23) ? c == '-' : is_hex(c);
        }
        if (match) {
            return ascii_lower(text.substr(start, 36));
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parse_ac_index(std::string_view qh_output) {
    std::vector<std::uint32_t> numbers;
    for (const std::string& word : split_words(qh_output))
        if (std::optional<std::uint32_t> n = parse_hex_word(word))
            numbers.push_back(*n);
    if (numbers.size() < 2)
        return std::nullopt;
    // The plugged-in and battery indexes come last, after any range values. For 0x0, 0x64, 0x1,
    // 0x64, 0x5 there are five numbers, and number 3 counted from 0 gives 100. GUIDs do not count,
    // as they lack the 0x.
    return numbers[numbers.size() - 2];
}

std::vector<std::string> active_scheme_args() {
    return {"/getactivescheme"};
}

std::vector<std::string> ac_value_args(const std::string& subgroup, const std::string& setting) {
    return {"/qh", "SCHEME_CURRENT", subgroup, setting};
}

std::optional<std::string> active_scheme(const PowercfgRunner& powercfg) {
    Result<std::string> run = powercfg(active_scheme_args());
    if (!run.ok())
        return std::nullopt;
    return first_guid(run.value());
}

// False also when powercfg could not list the plans.
bool scheme_exists(const std::string& scheme) {
    Result<bool> listed = scheme_listed(scheme);
    return listed.ok() && listed.value();
}

Result<bool> scheme_listed(const std::string& scheme) {
    Result<std::string> run = run_powercfg({"/list"});
    if (!run.ok())
        return Result<bool>::failure(run.error());
    // Only the output is lower-cased, so `scheme` must already be in lower case to be found.
    return Result<bool>::success(ascii_lower(run.value()).find(scheme) != std::string::npos);
}

// A failed run and an answer without two indexes both leave `found` false with value 0, so test
// `found` before using `value`: 0 is a valid index as well.
AcValue read_ac_value(const std::string& subgroup, const std::string& setting, const PowercfgRunner& powercfg) {
    Result<std::string> run = powercfg(ac_value_args(subgroup, setting));
    if (!run.ok())
        return {};
    std::optional<std::uint32_t> value = parse_ac_index(run.value());
    if (!value)
        return {};
    return {true, *value};
}

// Looks at the plugged-in minimum processor state, a percentage, in the current plan. An
// unreadable value counts as not at full speed.
bool cpu_runs_full_speed(const PowercfgRunner& powercfg) {
    const AcValue minimum = read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN", powercfg);
    return minimum.found && minimum.value == 100;
}

Status set_ac_value(const std::string& scheme, const std::string& subgroup, const std::string& setting,
                    std::uint32_t value) {
    // The value goes out in decimal, though listings show it in hexadecimal: 100 is sent as "100"
    // and read back from 0x64.
    return status_of(run_powercfg({"/setacvalueindex", scheme, subgroup, setting, std::to_string(value)}));
}

Status set_active(const std::string& scheme) {
    return status_of(run_powercfg({"/setactive", scheme}));
}

Result<std::string> duplicate_scheme(const std::string& template_scheme, const std::string& new_scheme) {
    std::vector<std::string> args = {"/duplicatescheme", template_scheme};
    // Without a GUID of its own here, powercfg picks one, so the result is read from its output in
    // both cases. A run that succeeds but prints no GUID counts as a failure.
    if (!new_scheme.empty())
        args.push_back(new_scheme);
    Result<std::string> run = run_powercfg(args);
    if (!run.ok())
        return run;
    if (std::optional<std::string> guid = first_guid(run.value()))
        return Result<std::string>::success(*guid);
    return Result<std::string>::failure(NO_NEW_PLAN);
}

Status rename_scheme(const std::string& scheme, const std::string& name) {
    return status_of(run_powercfg({"/changename", scheme, name}));
}

Status delete_scheme(const std::string& scheme) {
    return status_of(run_powercfg({"/delete", scheme}));
}

Status set_hibernate(bool on) {
    return status_of(run_powercfg({"/hibernate", on ? "on" : "off"}));
}
