#pragma once
// Windows paths as text ("C:\\Games\\..."): portable helpers that touch no disk.
#include <cstddef>
#include <string>

// The parent folder of a path ("C:\\a\\b" -> "C:\\a"), or "" at the top.
std::string parent_path(const std::string& path);
// How long the parent folder's text is: it is always the start of the path itself.
std::size_t parent_length(const std::string& path);
// a + "\\" + b, without doubling a separator at the end of a.
std::string join_path(const std::string& a, const std::string& b);
