#pragma once
// The simulated PC a crash trial starts from: drawn at random from a seed, so that the values the
// program records and puts back are seldom the defaults it would write without a record.
#include <optional>
#include <random>
#include <string>

struct StartPc {
    std::optional<std::string> game_folder;       // where the game is, when it is installed
    std::optional<std::string> backup_file;        // backup.json as it was, if there was one
    std::optional<std::string> first_scan_file;    // first_scan.json as it was, if there was one
    bool backup_damaged = false;                   // backup.json was there but cannot be read
};

// Resets the simulated PC and sets it up from the generator.
StartPc build_start_pc(std::mt19937& random);

// Where the program keeps its files on the simulated PC.
std::string trial_data_folder();
