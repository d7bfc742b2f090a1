#pragma once
// How a console tool is named and started, the same on every platform: where a known tool lives
// below the system folder and how its command line is quoted for CreateProcess.
#include <string>
#include <vector>

// The path of a known tool below the Windows system folder, or "" for an unknown name.
std::string system_tool_path(const std::string& program);

// One argument quoted so that CommandLineToArgvW gives it back unchanged.
std::string quote_argument(const std::string& arg);

// The command line for CreateProcess: the quoted program path, then each quoted argument.
std::string build_command_line(const std::string& program_path, const std::vector<std::string>& args);

// The error of a tool that is not there, naming what was tried.
std::string program_not_found(const std::string& tried);
