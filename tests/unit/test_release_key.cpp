/*
 * Creates a P-256 key pair in memory and signs with ECDSA over SHA-256, so tests need no stored
 * private key. The constructor makes the key, public_hex exports its point, and sign converts
 * OpenSSL's DER signature to fixed-width r and s. Each OpenSSL step is checked by require, which
 * throws on failure.
 */
#include "test_release_key.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace {

std::string hex(const unsigned char* bytes, size_t size) {
    return hex_of(std::string_view(reinterpret_cast<const char*>(bytes), size));
}

void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL: ") + what);
}

}  // namespace

std::string hex_of(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The byte must be unsigned: a negative char would shift to a negative index. 0xAF gives "af".
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

TestReleaseKey::TestReleaseKey() : key_(EVP_EC_gen("P-256"), EVP_PKEY_free) {
    require(key_ != nullptr, "EVP_EC_gen");
}

std::string TestReleaseKey::public_hex() const {
    // One format byte and two 32-byte coordinates. The 0x04 check insists on the uncompressed
    // form.
    unsigned char point[65];
    size_t size = 0;
    require(EVP_PKEY_get_octet_string_param(key_.get(), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof(point), &size) == 1 &&
                size == sizeof(point) && point[0] == 0x04,
            "the public point");
    return hex(point, size);
}

std::string TestReleaseKey::sign(std::string_view bytes) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    require(context && EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) == 1,
            "EVP_DigestSignInit");
    size_t size = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The first call only asks for a buffer size. The second stores the real length in size, which
    // can be smaller because DER numbers vary in length.
    require(EVP_DigestSign(context.get(), nullptr, &size, data, bytes.size()) == 1, "EVP_DigestSign");
    std::string der(size, '\0');
    require(EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &size, data, bytes.size()) == 1,
            "EVP_DigestSign");
    const auto* at = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(d2i_ECDSA_SIG(nullptr, &at, long(size)),
                                                                    ECDSA_SIG_free);
    require(signature != nullptr, "d2i_ECDSA_SIG");
    unsigned char raw[64];
    // Pads each number with leading zeros to 32 bytes, so that s starts at offset 32 even when r
    // is short.
    require(BN_bn2binpad(ECDSA_SIG_get0_r(signature.get()), raw, 32) == 32 &&
                BN_bn2binpad(ECDSA_SIG_get0_s(signature.get()), raw + 32, 32) == 32,
            "r and s");
    return hex(raw, sizeof(raw)) + "\n";
}
