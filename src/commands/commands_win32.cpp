#include "commands/commands.h"
#include "platform/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "platform/windows_error.h"

namespace {

std::string system_folder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const UINT n = ::GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return from_wide(buffer);
        }
        buffer.resize(n);
    }
}

// The full path of a known tool, or the error naming what was tried.
Result<std::string> tool_path(const std::string& program) {
    const std::string relative = system_tool_path(program);
    const std::string folder = system_folder();
    if (relative.empty() || folder.empty())
        return Result<std::string>::failure(program_not_found(program));
    return Result<std::string>::success(folder + "\\" + relative);
}

// A pipe whose read end stays with us and whose write end goes to the child.
struct Pipe {
    UniqueHandle read;
    UniqueHandle write;
};

bool make_output_pipe(Pipe& pipe) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!::CreatePipe(&read, &write, &inherit, 0))
        return false;
    pipe.read.reset(read);
    pipe.write.reset(write);
    return ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

UniqueHandle open_null_device(DWORD access) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return UniqueHandle(::CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                      nullptr));
}

// The three standard handles a child gets. Ours are closed by start_child once the child has its
// copies, or the reads of its output never see the end.
struct ChildStdio {
    UniqueHandle input;   // the null device: empty input
    UniqueHandle output;  // write end of the stdout pipe
    UniqueHandle errors;  // write end of the stderr pipe, or the null device
};

// How long the readers of a running tool's output wait between looks.
constexpr DWORD READ_POLL_MS = 5;

// Starts the program hidden with the given standard handles; the one process start of this file.
Result<UniqueHandle> start_child(const std::string& program_path, const std::vector<std::string>& args,
                                 ChildStdio& stdio) {
    using R = Result<UniqueHandle>;
    // Only these three handles reach the child, so two tools started at the same time from two
    // threads never hold each other's pipes open.
    HANDLE inherited[3] = {stdio.input.get(), stdio.output.get(), stdio.errors.get()};
    SIZE_T list_size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &list_size);
    std::vector<unsigned char> list_memory(list_size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_memory.data());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &list_size))
        return R::failure(windows_error_text(::GetLastError()));
    struct ListGuard {
        LPPROC_THREAD_ATTRIBUTE_LIST list;
        ~ListGuard() { ::DeleteProcThreadAttributeList(list); }
    } list_guard{list};
    if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof(inherited), nullptr,
                                     nullptr))
        return R::failure(windows_error_text(::GetLastError()));

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = stdio.input.get();
    startup.StartupInfo.hStdOutput = stdio.output.get();
    startup.StartupInfo.hStdError = stdio.errors.get();
    startup.lpAttributeList = list;

    const std::wstring application = to_wide(program_path);
    std::wstring command_line = to_wide(build_command_line(program_path, args));
    PROCESS_INFORMATION info{};
    const BOOL started = ::CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                          console_tool_start_flags(), nullptr, nullptr, &startup.StartupInfo, &info);
    const DWORD code = started ? 0 : ::GetLastError();
    stdio = ChildStdio{};  // the child has its copies now (or never will)
    if (!started) {
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return R::failure(program_not_found(program_path));
        return R::failure(windows_error_text(code));
    }
    const UniqueHandle thread(info.hThread);  // only the process is waited for
    return R::success(UniqueHandle(info.hProcess));
}

// Waits for the process and returns its exit code.
Result<std::uint32_t> wait_for_exit(HANDLE process) {
    if (::WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0)
        return Result<std::uint32_t>::failure(windows_error_text(::GetLastError()));
    DWORD exit_code = 0;
    if (!::GetExitCodeProcess(process, &exit_code))
        return Result<std::uint32_t>::failure(windows_error_text(::GetLastError()));
    return Result<std::uint32_t>::success(exit_code);
}

// Moves what the pipe holds now into `out`, without waiting. False once every writer has closed it
// and nothing is left (or it cannot be read any more).
bool take_available(HANDLE pipe, std::string& out) {
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr))
            return false;  // ERROR_BROKEN_PIPE: the end of the output
        if (available == 0)
            return true;
        char buffer[16384];
        DWORD got = 0;
        const DWORD wanted = available < sizeof(buffer) ? available : static_cast<DWORD>(sizeof(buffer));
        if (!::ReadFile(pipe, buffer, wanted, &got, nullptr) || got == 0)
            return false;
        out.append(buffer, got);
    }
}

// Reads both outputs until each has ended, on this thread. Both are drained as they fill: a tool
// blocked on a full stderr pipe would otherwise never finish writing stdout. Between looks it
// waits for the process, at most a few milliseconds, so that its end is seen at once; after that,
// whatever it left running may still hold an output open, and the look comes every few ms.
void read_both(HANDLE process, HANDLE out_pipe, HANDLE err_pipe, CommandOutput& result) {
    bool out_open = true, err_open = true;
    bool exited = false;
    for (;;) {
        out_open = out_open && take_available(out_pipe, result.stdout_bytes);
        err_open = err_open && take_available(err_pipe, result.stderr_bytes);
        if (!out_open && !err_open)
            return;
        if (exited)
            ::Sleep(READ_POLL_MS);
        else
            exited = ::WaitForSingleObject(process, READ_POLL_MS) == WAIT_OBJECT_0;
    }
}

}  // namespace

Result<CommandOutput> run_program(const std::string& program_path, const std::vector<std::string>& args) {
    using R = Result<CommandOutput>;
    Pipe out, err;
    if (!make_output_pipe(out) || !make_output_pipe(err))
        return R::failure(windows_error_text(::GetLastError()));
    ChildStdio stdio{open_null_device(GENERIC_READ), std::move(out.write), std::move(err.write)};
    if (!stdio.input)
        return R::failure(windows_error_text(::GetLastError()));

    // One thread for both outputs: every running tool costs this thread and its child process.
    Result<UniqueHandle> process = start_child(program_path, args, stdio);
    if (!process.ok())
        return R::failure(process.error());
    CommandOutput result;
    read_both(process.value().get(), out.read.get(), err.read.get(), result);
    Result<std::uint32_t> exit_code = wait_for_exit(process.value().get());
    if (!exit_code.ok())
        return R::failure(exit_code.error());
    result.exit_code = exit_code.value();
    return R::success(std::move(result));
}

Result<std::uint32_t> run_program_streaming(const std::string& program_path, const std::vector<std::string>& args,
                                            std::size_t chunk_size, const OutputChunkHandler& on_chunk) {
    using R = Result<std::uint32_t>;
    Pipe out;
    if (!make_output_pipe(out))
        return R::failure(windows_error_text(::GetLastError()));
    ChildStdio stdio{open_null_device(GENERIC_READ), std::move(out.write), open_null_device(GENERIC_WRITE)};
    if (!stdio.input || !stdio.errors)
        return R::failure(windows_error_text(::GetLastError()));
    Result<UniqueHandle> process = start_child(program_path, args, stdio);
    if (!process.ok())
        return R::failure(process.error());

    // Each read returns what the tool has written so far, up to the chunk size; it ends when the
    // tool has closed its output (ERROR_BROKEN_PIPE).
    std::vector<char> buffer(chunk_size == 0 ? 1 : chunk_size);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(out.read.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            const DWORD read_error = ::GetLastError();
            if (read_error == ERROR_BROKEN_PIPE)
                break;
            return R::failure(windows_error_text(read_error));
        }
        if (got > 0)
            on_chunk(std::string_view(buffer.data(), got));
    }
    return wait_for_exit(process.value().get());
}

Result<CommandOutput> run_command(const std::string& program, const std::vector<std::string>& args) {
    Result<std::string> path = tool_path(program);
    if (!path.ok())
        return Result<CommandOutput>::failure(path.error());
    return run_program(path.value(), args);
}

Result<std::uint32_t> run_command_streaming(const std::string& program, const std::vector<std::string>& args,
                                            std::size_t chunk_size, const OutputChunkHandler& on_chunk) {
    Result<std::string> path = tool_path(program);
    if (!path.ok())
        return Result<std::uint32_t>::failure(path.error());
    return run_program_streaming(path.value(), args, chunk_size, on_chunk);
}

void shell_open(const std::string& target) {
    ::ShellExecuteW(nullptr, L"open", to_wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

unsigned long console_tool_start_flags() {
    // No console window of its own (the program is a window program and Windows would open one for
    // every tool), and the start-up information that names the only handles it inherits.
    return CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT;
}
