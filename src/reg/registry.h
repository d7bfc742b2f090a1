#pragma once
// Seam: the three registry operations (Windows, or the simulated PC in the native tests). Always
// the 64-bit view; reads never fail (a failure reads as Missing); writes give success or one error
// text.
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"
#include "reg/reg_value.h"

// Reads one value ("" names the key's default value).
RegValue read_value(RegRoot root, const std::string& path, const std::string& name);

// Writes one value, creating missing keys on the path; Missing deletes it. Str is written as
// REG_SZ, Bin as REG_BINARY.
Status write_value(RegRoot root, const std::string& path, const std::string& name, const RegValue& value);

// Every value of a key in the registry's order; a key that cannot be opened has none.
std::vector<std::pair<std::string, RegValue>> list_values(RegRoot root, const std::string& path);
