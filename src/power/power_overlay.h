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

// The effective overlay as a GUID text; nothing where Windows has no power mode.

std::optional<std::string> effective_overlay();
Status set_overlay(const Guid& overlay);
