/*
 * Registers the source as two registry values, each read first and written only when it differs.
 */
#include "entry/event_source.h"

#include "reg/registry.h"

namespace {

// EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE
constexpr unsigned TYPES_SUPPORTED = 0x1 | 0x2 | 0x4;

Status write_if_different(const std::string& name, const RegValue& value) {
    if (read_value(RegRoot::HKLM, EVENT_SOURCE_KEY, name) == value)
        return Status::success();
    return write_value(RegRoot::HKLM, EVENT_SOURCE_KEY, name, value);
}

}  // namespace

Status register_event_source(const std::string& program) {
    const Status file = write_if_different("EventMessageFile", RegValue::Str(program));
    // A failure here ends the registration before TypesSupported is touched, and the caller gets
    // this error.
    if (!file.ok())
        return file;
    return write_if_different("TypesSupported", RegValue::Dword(TYPES_SUPPORTED));
}
