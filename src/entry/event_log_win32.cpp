#include "entry/event_log.h"

#include <windows.h>
#include <sddl.h>

#include <optional>

#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "platform/windows_error.h"

namespace {

WORD event_type(EventType type) {
    switch (type) {
    case EventType::Information:
        return EVENTLOG_INFORMATION_TYPE;
    case EventType::Warning:
        return EVENTLOG_WARNING_TYPE;
    case EventType::Error:
        return EVENTLOG_ERROR_TYPE;
    }
    return EVENTLOG_ERROR_TYPE;
}

// The account that ran the program, which Event Viewer shows as the event's user; none when
// Windows cannot tell, and the event is written without it.
UniqueLocalMemory account_sid() {
    UniqueLocalMemory sid;
    const std::optional<std::string> text = process_user_sid();
    PSID raw = nullptr;
    if (text && ::ConvertStringSidToSidW(to_wide(*text).c_str(), &raw))
        sid.reset(raw);
    return sid;
}

// Event Viewer shows the text as Windows writes lines: each break as CR LF.
std::wstring windows_lines(const std::string& text) {
    std::string lines;
    for (char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return to_wide(lines);
}

}  // namespace

Status write_log_event(const LogEvent& event) {
    const UniqueEventSource source(::RegisterEventSourceW(nullptr, to_wide(EVENT_SOURCE).c_str()));
    if (!source)
        return Status::failure(windows_error_text(::GetLastError()));
    // The message of every id is its one insertion string (resources/event_messages.mc).
    const std::wstring text = windows_lines(event.text);
    LPCWSTR strings[] = {text.c_str()};
    const UniqueLocalMemory sid = account_sid();
    if (!::ReportEventW(source.get(), event_type(event.type), 0, event.id, sid.get(), 1, 0, strings, nullptr))
        return Status::failure(windows_error_text(::GetLastError()));
    return Status::success();
}
