#include "tweaks/details.h"

#include "tweaks/kinds/kind_ops.h"

std::string reg_value_text(const RegValue& value) {
    switch (value.kind) {
    case RegValue::Kind::Dword: return "Dword " + std::to_string(value.dword);
    case RegValue::Kind::Str: return "Str \"" + value.str + "\"";
    case RegValue::Kind::Bin: return "Bin (" + std::to_string(value.bin.size()) + " bytes)";
    case RegValue::Kind::Missing: return "absent";
    }
    return "absent";
}

std::vector<std::string> tweak_details(const Tweak& tweak, const std::optional<std::string>& game_folder,
                                       const ScanReadings& last_scan) {
    return kind_ops(tweak.kind).details(tweak, game_folder, last_scan);
}
