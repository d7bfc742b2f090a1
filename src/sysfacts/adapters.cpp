/*
 * Builds the list of graphics cards by walking the numbered sub-keys of the display class in the
 * registry. Each description is checked first, and only a real adapter has its version and date
 * read; the date text goes through the strict parser, which yields nothing rather than a partial
 * date.
 */
#include "sysfacts/adapters.h"

#include <cstdio>

#include "reg/registry.h"
#include "sysfacts/decimal.h"
#include "text/ascii.h"

namespace {

std::string string_or_empty(const RegValue& value) {
    return value.kind == RegValue::Kind::Str ? value.str : std::string();
}

}  // namespace

std::optional<DriverDate> parse_driver_date(const std::string& text) {
    const size_t first = text.find('-');
    if (first == std::string::npos)
        return std::nullopt;
    // For "6-21-2024" the dashes are at 1 and 4, so the month is "6", the day is the two
    // characters from 2, and the year starts at 5.
    const size_t second = text.find('-', first + 1);
    if (second == std::string::npos || text.find('-', second + 1) != std::string::npos)
        return std::nullopt;
    const std::optional<std::uint32_t> month = parse_u32(std::string_view(text).substr(0, first));
    const std::optional<std::uint32_t> day = parse_u32(std::string_view(text).substr(first + 1, second - first - 1));
    const std::optional<std::int32_t> year = parse_i32(std::string_view(text).substr(second + 1));
    if (!month || !day || !year)
        return std::nullopt;
    return DriverDate{*year, *month, *day};
}

bool is_software_adapter(const std::string& driver_desc) {
    // The names searched for are ASCII, and no non-ASCII letter lower-cases to a single ASCII
    // letter among them, so ASCII lower case finds exactly what full lower case finds.
    const std::string name = ascii_lower(driver_desc);
    for (const char* word : {"basic display", "basic render", "virtual", "parsec"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

std::vector<GpuInfo> read_gpus() {
    std::vector<GpuInfo> gpus;
    for (int index = 0; index <= 9; index++) {
        char sub_key[8];
        std::snprintf(sub_key, sizeof(sub_key), "%04d", index);
        const std::string key = std::string(DISPLAY_CLASS_KEY) + "\\" + sub_key;
        const RegValue desc = read_value(RegRoot::HKLM, key, "DriverDesc");
        // Skips this number only; later ones are still tried, so a gap in the numbering does not
        // end the search.
        if (desc.kind != RegValue::Kind::Str || is_software_adapter(desc.str))
            continue;
        GpuInfo gpu{desc.str, string_or_empty(read_value(RegRoot::HKLM, key, "DriverVersion")), std::nullopt};
        const RegValue date = read_value(RegRoot::HKLM, key, "DriverDate");
        if (date.kind == RegValue::Kind::Str)
            gpu.driver_date = parse_driver_date(date.str);
        // Names are compared exactly, and the first key with a name wins: a later duplicate is
        // dropped together with its version and date.
        bool seen = false;
        for (const GpuInfo& known : gpus)
            seen = seen || known.name == gpu.name;
        if (!seen)
            gpus.push_back(std::move(gpu));
    }
    return gpus;
}
