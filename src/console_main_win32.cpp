// ZintraBoost.com, the console twin of ZintraBoost.exe (console_twin.h). For the bare name
// "ZintraBoost" cmd picks the .com before the .exe.
#include <windows.h>

#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "console_twin.h"
#include "entry/console_line.h"
#include "platform/process_info.h"

int wmain() {
    const std::vector<std::string> args = command_line_args();
    const std::optional<std::filesystem::path> self = executable_path();
    if (!self || args.empty()) {
        write_console_line(::GetStdHandle(STD_ERROR_HANDLE), "Cannot tell where Zintra Boost is.");
        return EXIT_CHANGE_FAILED;
    }
    std::filesystem::path exe = *self;
    exe.replace_extension(".exe");
    return run_console_twin(args, exe, is_user_admin());
}
