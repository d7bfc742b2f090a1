#pragma once
// The processor facts that tweak detection and the Overview need: its name and the one X3D rule.
#include <string>

// HKLM ...\CentralProcessor\0 ProcessorNameString, trimmed; "" when it is not a string.
std::string read_cpu_name();

// An AMD Ryzen with two chiplets of which one carries the 3D V-Cache (7900X3D, 7950X3D, 9900X3D,
// 9950X3D), however the name spaces or capitalises it.
bool is_dual_ccd_x3d(const std::string& cpu_name);
bool is_dual_ccd_x3d();
