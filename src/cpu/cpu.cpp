/*
 * Reads the processor's name from the registry and looks for one of four model numbers in it; the
 * overload without arguments chains the two steps.
 */
#include "cpu/cpu.h"

#include "reg/registry.h"
#include "text/unicode.h"

std::string read_cpu_name() {
    const RegValue name = read_value(RegRoot::HKLM, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                                     "ProcessorNameString");
    return name.kind == RegValue::Kind::Str ? trim_text(name.str) : std::string();
}

bool is_dual_ccd_x3d(const std::string& cpu_name) {
    // Only ASCII letters upper-case to the letters of the model names, so ASCII is enough here.
    std::string squeezed;
    for (char c : cpu_name) {
        if (c == ' ')
            continue;
        // Without spaces and in capitals, "Ryzen 9 7950x3d" becomes "RYZEN97950X3D", which
        // contains "7950X3D". An empty name matches no model, so the answer is then false.
        squeezed += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (const char* model : {"7900X3D", "7950X3D", "9900X3D", "9950X3D"})
        if (squeezed.find(model) != std::string::npos)
            return true;
    return false;
}

bool is_dual_ccd_x3d() {
    return is_dual_ccd_x3d(read_cpu_name());
}
