#pragma once
// What a tweak changes in Windows and what is there now, one line per setting, for the row's
// tooltip. Registry values and settings that need no process are read when asked; powercfg,
// the power mode and Defender show what the last scan read.
#include <optional>
#include <string>
#include <vector>

#include "reg/reg_value.h"
#include "tweaks/catalog.h"
#include "tweaks/states.h"

std::vector<std::string> tweak_details(const Tweak& tweak, const std::optional<std::string>& game_folder,
                                       const ScanReadings& last_scan);
