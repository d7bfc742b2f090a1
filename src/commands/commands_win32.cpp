#include "commands/commands.h"

#include <windows.h>
#include <shellapi.h>

#include <system_error>
#include <thread>

#include "platform/wide_text.h"
#include "platform/windows_error.h"
#include "platform/win32_handle.h"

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

void read_all(HANDLE pipe, std::string& out) {
    char buffer[16384];
    DWORD got = 0;
    while (::ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        out.append(buffer, got);
}

}  // namespace

Result<CommandOutput> run_program(const std::string& program_path, const std::vector<std::string>& args) {
    using R = Result<CommandOutput>;
    Pipe out, err;
    if (!make_output_pipe(out) || !make_output_pipe(err))
        return R::failure(windows_error_text(::GetLastError()));
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    UniqueHandle input(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, 0, nullptr));
    if (!input)
        return R::failure(windows_error_text(::GetLastError()));

    // Only these three handles reach the child, so two tools started at the same time from two
    // threads never hold each other's pipes open.
    HANDLE inherited[3] = {input.get(), out.write.get(), err.write.get()};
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
    startup.StartupInfo.hStdInput = input.get();
    startup.StartupInfo.hStdOutput = out.write.get();
    startup.StartupInfo.hStdError = err.write.get();
    startup.lpAttributeList = list;

    // Both streams are drained at once: a tool blocked on a full stderr pipe would otherwise never
    // finish writing stdout. The stderr reader starts first, so that a refused thread starts no tool;
    // it ends at the end of the output, also when the tool does not start.
    CommandOutput result;
    std::thread stderr_reader;
    try {
        stderr_reader = std::thread(read_all, err.read.get(), std::ref(result.stderr_bytes));
    } catch (const std::system_error&) {
        return R::failure("could not start a reader thread");
    }
    struct JoinGuard {
        std::thread& thread;
        Pipe& err;
        ~JoinGuard() {
            err.write.reset();
            if (thread.joinable())
                thread.join();
        }
    } join_guard{stderr_reader, err};

    const std::wstring application = to_wide(program_path);
    std::wstring command_line = to_wide(build_command_line(program_path, args));
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                          &info)) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return R::failure("program not found");
        return R::failure(windows_error_text(code));
    }
    UniqueHandle process(info.hProcess);
    UniqueHandle thread(info.hThread);
    // Our copies of the child's ends must go, or the reads below never see the end of the output.
    input.reset();
    out.write.reset();
    err.write.reset();

    read_all(out.read.get(), result.stdout_bytes);
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD exit_code = 0;
    ::GetExitCodeProcess(process.get(), &exit_code);
    result.exit_code = exit_code;
    err.write.reset();
    stderr_reader.join();  // the rest of stderr
    return R::success(std::move(result));
}

Result<CommandOutput> run_command(const std::string& program, const std::vector<std::string>& args) {
    const std::string relative = system_tool_path(program);
    const std::string folder = system_folder();
    if (relative.empty() || folder.empty())
        return Result<CommandOutput>::failure("program not found");
    return run_program(folder + "\\" + relative, args);
}

void shell_open(const std::string& target) {
    ::ShellExecuteW(nullptr, L"open", to_wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
