#pragma once
// Seam: the console a program without a window writes to. The GUI program has no console of its
// own: it writes to the standard output it was given (a pipe, a file, the console twin's handles),
// or else to the console of the process that started it; with neither, it writes nowhere.
#include <memory>
#include <string>

class ConsoleOutput {
public:
    virtual ~ConsoleOutput() = default;
    // One line; the line break is added.
    virtual void line(const std::string& text) = 0;
};

// Finds the output as described above; never fails (an output with nowhere to go drops the lines).
std::unique_ptr<ConsoleOutput> open_console_output();
