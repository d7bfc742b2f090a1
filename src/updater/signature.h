#pragma once
// ECDSA P-256 signature checks (BCrypt on Windows).
#include <cstddef>
#include <string_view>

#include "core/result.h"

inline constexpr std::size_t P256_DIGEST_SIZE = 32;      // a SHA-256 digest
inline constexpr std::size_t P256_SIGNATURE_SIZE = 64;   // r then s, 32 big-endian bytes each
inline constexpr std::size_t P256_PUBLIC_KEY_SIZE = 65;  // 0x04, then X and Y, 32 bytes each

// Whether `signature` is a valid signature of the SHA-256 digest `digest` by `public_key`. Fails
// with a text when the check itself could not be made (wrong sizes, a key that is not a point of
// the curve, no ECDSA provider).
Result<bool> verify_p256_digest(std::string_view digest, std::string_view signature, std::string_view public_key);
