#pragma once
// SHA-256 digests (BCrypt on Windows).
#include <string>
#include <string_view>

#include "core/result.h"

// The digest of the bytes as 64 lower-case hexadecimal digits.
Result<std::string> sha256_hex(std::string_view bytes);
