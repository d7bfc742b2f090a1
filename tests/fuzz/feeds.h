#pragma once
// The readers of data that comes from outside the program (files it did not write, console tools'
// answers, registry values, pasted text), each behind one feed that hands it a byte string the way
// the reader receives it. The libFuzzer targets and the scaling benchmark share these feeds.
#include <cstddef>
#include <cstdint>

using FeedFunction = void (*)(const std::uint8_t* data, std::size_t size);

struct ReaderFeed {
    const char* name;  // also the fuzz target's name and its corpus folder below tests/fuzz/corpus
    FeedFunction feed;
};

// Every feed. Each resets the parts of the simulated PC it uses, so inputs do not affect each other.
void feed_backup_json(const std::uint8_t* data, std::size_t size);
void feed_first_scan_json(const std::uint8_t* data, std::size_t size);
void feed_profile_json(const std::uint8_t* data, std::size_t size);
void feed_version_json(const std::uint8_t* data, std::size_t size);
void feed_redirect_location(const std::uint8_t* data, std::size_t size);
void feed_game_library(const std::uint8_t* data, std::size_t size);
void feed_powercfg_output(const std::uint8_t* data, std::size_t size);
void feed_probe_output(const std::uint8_t* data, std::size_t size);
void feed_dism_output(const std::uint8_t* data, std::size_t size);
void feed_version_texts(const std::uint8_t* data, std::size_t size);
void feed_folder_text(const std::uint8_t* data, std::size_t size);
void feed_registry_values(const std::uint8_t* data, std::size_t size);

inline constexpr ReaderFeed READER_FEEDS[] = {
    {"backup_json", feed_backup_json},
    {"first_scan_json", feed_first_scan_json},
    {"profile_json", feed_profile_json},
    {"version_json", feed_version_json},
    {"redirect_location", feed_redirect_location},
    {"game_library", feed_game_library},
    {"powercfg_output", feed_powercfg_output},
    {"probe_output", feed_probe_output},
    {"dism_output", feed_dism_output},
    {"version_texts", feed_version_texts},
    {"folder_text", feed_folder_text},
    {"registry_values", feed_registry_values},
};
