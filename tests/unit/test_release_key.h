#pragma once
// A throwaway ECDSA P-256 key pair made at test time, which signs the way the release script does
// (version.json.sig: r then s as 128 hexadecimal digits and a line break).
#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

// Bytes as lower-case hexadecimal digits.
std::string hex_of(std::string_view bytes);

class TestReleaseKey {
public:
    TestReleaseKey();  // a new key pair

    // The public key as the release keys file has it: 130 hexadecimal digits, 04, X, Y.
    std::string public_hex() const;
    // The signature file's text for `bytes`.
    std::string sign(std::string_view bytes) const;

private:
    std::shared_ptr<evp_pkey_st> key_;
};
