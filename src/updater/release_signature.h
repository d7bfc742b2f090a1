#pragma once
// version.json.sig: the publisher's signature of the exact bytes of version.json, so that only
// releases signed with a key built into the program are ever installed. The file holds 128
// hexadecimal digits (either case; white space around them is ignored): r then s of an ECDSA
// P-256 signature of the SHA-256 digest of version.json, each as 32 big-endian bytes.
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

inline constexpr const char* NOT_SIGNED = "the update is not signed by Zintra Boost";

// Bytes from hexadecimal digits (either case); nothing when a character is not a digit or the
// count is odd.
Result<std::string> bytes_from_hex(std::string_view hex);

// Whether `signature_file` is a valid signature of `manifest` by one of `keys` (public keys as in
// release_source.h). Fails with the text to show: NOT_SIGNED, with the reason in parentheses when
// the file is not a signature at all.
Status check_release_signature(std::string_view manifest, std::string_view signature_file,
                               const std::vector<std::string>& keys);
