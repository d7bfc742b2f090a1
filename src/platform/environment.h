#pragma once
// Environment variables and the local clock.
#include <optional>
#include <string>

std::optional<std::string> environment_variable(const std::string& name);

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime local_time();
