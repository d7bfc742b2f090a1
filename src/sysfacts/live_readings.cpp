/*
 * Gathers a fresh snapshot of processor, power, memory and local date, with an unknown memory size
 * or power state turned into a plain default.
 */
#include "sysfacts/live_readings.h"

#include "platform/environment.h"
#include "cpu/cpu.h"
#include "sysfacts/machine.h"

bool is_on_battery(const std::optional<PowerStatus>& status) {
    // An unknown charger state, 255, is not 0 and so counts as not on battery.
    return status && status->battery_flag != 128 && status->battery_flag != 255 && status->ac_line_status == 0;
}

LiveReadings read_live_readings() {
    LiveReadings live;
    live.cpu_name = read_cpu_name();
    live.dual_ccd_x3d = is_dual_ccd_x3d(live.cpu_name);  // the same rule as detection, on the name just read
    live.threads = logical_processor_count();
    live.on_battery = is_on_battery(power_status());
    live.ram_gb = static_cast<double>(installed_memory_bytes().value_or(0)) / (1024.0 * 1024.0 * 1024.0);
    const LocalTime now = local_time();
    live.year = now.year;
    live.month = now.month;
    return live;
}
