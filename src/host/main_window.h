#pragma once
// The native window: creates it with the program's options, runs the event loop and draws a
// frame of the application state on input or on a redraw request.
#include <optional>
#include <string>
#include <vector>

// Returns when the window has been closed; an error text when the window, its OpenGL context or
// the event loop could not be created.
std::optional<std::string> run_main_window(const std::vector<std::string>& args);
