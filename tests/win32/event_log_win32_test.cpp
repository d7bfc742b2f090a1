// The Application log's side that Windows reads: the message table built into ZintraBoost.exe,
// which Event Viewer formats each event with, and the source's registration in the registry.
// (Wine keeps no event log: what an event holds is tested against the simulated PC.)
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "entry/event_log.h"
#include "entry/event_source.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

// The message `id` of the module's table formatted with one insertion string, as Event Viewer
// formats an event; "(no message)" when the table has none.
std::string formatted(HMODULE module, DWORD id, const std::wstring& text) {
    const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(text.c_str())};
    LPWSTR buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_ALLOCATE_BUFFER, module, id,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<LPWSTR>(&buffer), 0,
        reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments)));
    if (length == 0)
        return "(no message)";
    const UniqueLocalMemory owned(buffer);
    return from_wide(std::wstring(buffer, length));
}

std::wstring source_value(const wchar_t* name, DWORD& type) {
    std::wstring data(1024, L'\0');
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    type = REG_NONE;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, to_wide(EVENT_SOURCE_KEY).c_str(), name, RRF_RT_ANY | RRF_SUBKEY_WOW6464KEY,
                       &type, data.data(), &size) != ERROR_SUCCESS)
        return L"(absent)";
    data.resize(size / sizeof(wchar_t));
    while (!data.empty() && data.back() == L'\0')
        data.pop_back();
    return data;
}

}  // namespace

// Every event id of the README has a message in the shipped program, and the message is the
// event's own text, whole, without a line break added; an id the program does not use has none.
TEST(EventLog, TheProgramsMessageTableShowsEachEventsTextAsItIs) {
    const UniqueModule program(::LoadLibraryExW(to_wide(ZB_WINDOW_PROGRAM).c_str(), nullptr,
                                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(program) << ZB_WINDOW_PROGRAM;
    const std::string text =
        "Command line --check: 1 difference(s) from C:\\Deploy\\100% settings.json. (exit code 10)\r\n"
        "Settings file: C:\\Deploy\\100% settings.json";
    for (DWORD id : {100u, 101u, 102u, 103u, 104u})
        EXPECT_EQ(formatted(program.get(), id, to_wide(text)), text) << id;
    EXPECT_EQ(formatted(program.get(), 105, to_wide(text)), "(no message)");
    EXPECT_EQ(formatted(program.get(), 99, to_wide(text)), "(no message)");
}

// The registration names this program as the message file and the three event types, in the
// 64-bit registry Windows' event log reads; an event is then written under the source.
TEST(EventLog, TheSourceIsRegisteredWithThisProgramAndTakesAnEvent) {
    const std::optional<std::filesystem::path> self = executable_path();
    ASSERT_TRUE(self);
    ASSERT_TRUE(register_event_source(self->u8string()).ok());
    DWORD type = REG_NONE;
    EXPECT_EQ(from_wide(source_value(L"EventMessageFile", type)), self->u8string());
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    DWORD types = 0;
    DWORD size = sizeof(types);
    EXPECT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, to_wide(EVENT_SOURCE_KEY).c_str(), L"TypesSupported",
                             RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &types, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(types, static_cast<DWORD>(EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE));

    const Status written = write_log_event(LogEvent{104, EventType::Warning, "Command line --check: a test event."});
    EXPECT_TRUE(written.ok()) << written.error();
}
