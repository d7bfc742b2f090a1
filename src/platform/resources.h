#pragma once
// Data embedded in the executable's resources (fonts, window icon).
#include <cstddef>

struct ResourceBytes {
    const void* data = nullptr;  // valid for the life of the process
    std::size_t size = 0;
};

// The RCDATA resource `id` of the executable, or empty bytes when it is missing.
ResourceBytes load_resource(int id);
