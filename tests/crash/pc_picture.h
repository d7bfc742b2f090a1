#pragma once
// What a user would find changed on the PC: every lasting setting of the simulated PC as a named
// text, so that two moments compare item by item. The program's own files, and the registration
// of its event log source, are checked apart.
#include <map>
#include <string>
#include <vector>

using PcPicture = std::map<std::string, std::string>;

PcPicture take_picture();

// One line per item that differs: its name, what it was and what it is ("(none)" when absent).
std::vector<std::string> differences(const PcPicture& before, const PcPicture& after);
