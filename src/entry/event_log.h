#pragma once
// Seam: Windows' Application log, where a command-line run leaves one event for the PC's
// administrators. Every event goes under the source "Zintra Boost", whose messages are the
// program's own message table (resources/event_messages.mc): each message is the event's text as
// the program words it, so that the event's whole content is the id, the type and the text here.
#include <string>

#include "core/result.h"

enum class EventType { Information, Warning, Error };

struct LogEvent {
    unsigned id = 0;
    EventType type = EventType::Information;
    std::string text;
};

inline constexpr const char* EVENT_SOURCE = "Zintra Boost";

// Writes the event under EVENT_SOURCE. Windows takes the source as it is registered
// (entry/event_source.h); an unregistered one still gets the event, and Event Viewer then shows
// its text with a note that the message file is missing.
Status write_log_event(const LogEvent& event);
