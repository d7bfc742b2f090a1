#pragma once
// Real folder trees for the cleaner's tests: a fresh folder under the system's temp folder, and
// files with a chosen size and age.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace temp_tree {

namespace fs = std::filesystem;

// A new empty folder; empty path when it cannot be made.
inline fs::path make_folder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// A file of `size` bytes last written `hours_ago` hours ago (negative: in the future).
inline fs::path write_file(const fs::path& path, std::size_t size, double hours_ago = 0.0) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    const auto age = std::chrono::duration_cast<fs::file_time_type::duration>(
        std::chrono::duration<double>(hours_ago * 3600.0));
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    return path;
}

inline void remove_folder(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

}  // namespace temp_tree
