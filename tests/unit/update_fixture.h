#pragma once
// Where the updater tests' program lives and where its simulated update server answers.
#include <string>

inline constexpr const char* EXE = "C:\\Zintra\\ZintraBoost.exe";
inline constexpr const char* NEW_FILE = "C:\\Zintra\\ZintraBoost.new.exe";
inline constexpr const char* OLD_FILE = "C:\\Zintra\\ZintraBoost.old.exe";
inline constexpr const char* BASE = "https://u.example/zb";
inline constexpr const char* MANIFEST = "https://u.example/zb/version.json";
inline constexpr const char* SIGNATURE = "https://u.example/zb/version.json.sig";
inline constexpr const char* DOWNLOAD = "https://u.example/zb/ZintraBoost-0.10.1.exe";
inline const std::string RUNNING = "MZ the running program";
