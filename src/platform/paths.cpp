/*
 * Splits and joins paths as plain text, without touching the disk; both kinds of slash count as
 * separators.
 */
#include "platform/paths.h"

std::string parent_path(const std::string& path) {
    return path.substr(0, parent_length(path));
}

std::size_t parent_length(const std::string& path) {
    size_t end = path.size();
    while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/'))
        end--;
    // Trailing slashes are passed over first: "C:\a\b\" searches from the "b" and gives "C:\a".
    const size_t slash = path.find_last_of("\\/", end == 0 ? 0 : end - 1);
    if (slash == std::string::npos || end == 0)
        return 0;
    if (slash == 2 && path[1] == ':')  // "C:\x" -> "C:\"
        return 3;
    return slash;
}

std::string join_path(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    if (a.back() == '\\' || a.back() == '/')
        return a + b;
    return a + "\\" + b;
}
