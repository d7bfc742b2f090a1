#pragma once
// Seam: the power mode overlay, through Windows' power library (powrprof.dll, loaded at run time).
#include <cstdint>
#include <optional>
#include <string>

#include "core/result.h"

// A GUID as Windows lays it out.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0, data3 = 0;
    std::uint8_t data4[8] = {};
};

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
std::string guid_text(const Guid& guid);

inline constexpr const char* NO_POWER_MODE = "this Windows version has no power mode setting";
inline constexpr const char* POWER_MODE_NEEDS_BALANCED = "Windows only allows the power mode on the Balanced power plan";

// The effective overlay as a GUID text; nothing where Windows has no power mode.

std::optional<std::string> effective_overlay();
Status set_overlay(const Guid& overlay);
