#pragma once
// One program that Windows starts at sign-in: a Run value or an entry of the user's Startup folder,
// with the approval flag that Windows and Task Manager read.
#include <string>

#include "reg/reg_value.h"

struct StartupEntry {
    std::string name;          // the Run value's name, or the file name in the Startup folder
    std::string command;       // the Run value's text (unexpanded), "" for other kinds; a file's full path
    std::string source;        // where it was found, as the list labels it ("Current user", ...)
    std::string approved_key;  // the StartupApproved key that holds its flag, under `root`
    RegRoot root = RegRoot::HKCU;
    bool enabled = true;       // it starts with Windows
};
