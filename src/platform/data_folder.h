#pragma once
// Where the program keeps its files: the backup, the first-scan record, the history.
#include <string>

// %APPDATA%\ZintraBoost, or .\ZintraBoost when APPDATA is not set.
std::string data_folder();
