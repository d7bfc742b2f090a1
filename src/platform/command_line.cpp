#include "platform/command_line.h"

std::string system_tool_path(const std::string& program) {
    if (program == "powercfg")
        return "powercfg.exe";
    if (program == "powershell")
        return "WindowsPowerShell\\v1.0\\powershell.exe";
    if (program == "dism")
        return "dism.exe";
    return "";
}

std::string program_not_found(const std::string& tried) {
    return "program not found: " + tried;
}

std::string quote_argument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
        return arg;
    // Inside quotes, backslashes are literal unless they come before a quote: then each one is
    // doubled, and the quote itself is escaped.
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            backslashes++;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');  // before the closing quote
    out += '"';
    return out;
}

std::string build_command_line(const std::string& program_path, const std::vector<std::string>& args) {
    std::string line = quote_argument(program_path);
    for (const std::string& arg : args) {
        line += ' ';
        line += quote_argument(arg);
    }
    return line;
}
