#pragma once
// The registration of the Application log's source "Zintra Boost" (entry/event_log.h): Windows
// looks up the text of each event in the message table of the file it names, this program.
#include <string>

#include "core/result.h"

// Where Windows keeps it: HKEY_LOCAL_MACHINE (the 64-bit view), so it is the whole PC's.
inline constexpr const char* EVENT_SOURCE_KEY =
    "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Zintra Boost";

// Registers the source with `program` as its message file, for information, warning and error
// events. Writes only what differs: a detection rule runs the program often, and a program moved
// to another folder takes the registration over.
Status register_event_source(const std::string& program);
