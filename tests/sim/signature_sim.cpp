// ECDSA P-256 verification for the simulation, where BCrypt is not at hand: OpenSSL's libcrypto
// checks the same r||s signatures, so the native tests use real signatures.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

#include "updater/signature.h"

namespace {

struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeKeyContext {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct FreeSignature {
    void operator()(ECDSA_SIG* signature) const { ECDSA_SIG_free(signature); }
};

// Builds a key from the 65 bytes of an uncompressed point. Gives null when OpenSSL cannot set up
// the import or rejects the data; otherwise the caller owns the key.
std::unique_ptr<EVP_PKEY, FreeKey> import_public_key(std::string_view point) {
    std::unique_ptr<EVP_PKEY_CTX, FreeKeyContext> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    if (!context || EVP_PKEY_fromdata_init(context.get()) <= 0)
        return nullptr;
    // A mutable array because OSSL_PARAM_construct_utf8_string takes a char*; the length 0 passed
    // with it makes OpenSSL measure the text itself.
    char group[] = "prime256v1";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, const_cast<char*>(point.data()), point.size()),
        OSSL_PARAM_construct_end(),
    };
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params) <= 0)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, FreeKey>(key);
}

// OpenSSL takes DER: r and s become the two integers of a sequence.
std::string der_signature(std::string_view signature) {
    // Reads 64 bytes without checking the length, so the caller must have checked it. An empty
    // text means the conversion failed.
    std::unique_ptr<ECDSA_SIG, FreeSignature> sig(ECDSA_SIG_new());
    const auto* bytes = reinterpret_cast<const unsigned char*>(signature.data());
    BIGNUM* r = BN_bin2bn(bytes, 32, nullptr);
    BIGNUM* s = BN_bin2bn(bytes + 32, 32, nullptr);
    // ECDSA_SIG_set0 takes over r and s only when it succeeds. On every path into this branch they
    // are still owned here and must be freed; BN_free accepts null.
    if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return {};
    }
    // A null pointer makes i2d_ECDSA_SIG allocate the buffer, which has to be released with
    // OPENSSL_free after the copy. The size varies: an integer whose top bit is set gains a zero
    // byte, so 32 bytes become 33.
    unsigned char* der = nullptr;
    const int size = i2d_ECDSA_SIG(sig.get(), &der);
    if (size <= 0)
        return {};
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(size));
    OPENSSL_free(der);
    return out;
}

}  // namespace

Result<bool> verify_p256_digest(std::string_view digest, std::string_view signature, std::string_view public_key) {
    // The sizes are tested before public_key[0] is read, so an empty key is never indexed. 0x04
    // marks an uncompressed point: x and y follow in full.
    if (digest.size() != P256_DIGEST_SIZE || signature.size() != P256_SIGNATURE_SIZE ||
        public_key.size() != P256_PUBLIC_KEY_SIZE || public_key[0] != 0x04)
        return Result<bool>::failure("a digest, signature or key of the wrong size");
    std::unique_ptr<EVP_PKEY, FreeKey> key = import_public_key(public_key);
    if (!key)
        return Result<bool>::failure("ECDSA unavailable: the public key is not a point of P-256");
    const std::string der = der_signature(signature);
    std::unique_ptr<EVP_PKEY_CTX, FreeKeyContext> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!context || EVP_PKEY_verify_init(context.get()) <= 0)
        return Result<bool>::failure("ECDSA unavailable: EVP_PKEY_verify_init failed");
    const int verdict = EVP_PKEY_verify(context.get(), reinterpret_cast<const unsigned char*>(der.data()), der.size(),
                                        reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
    // Only 1 is a match. Both 0 and a negative error, for instance from a malformed signature,
    // become a successful result holding false; failure is kept for checks that could not be set
    // up.
    return Result<bool>::success(verdict == 1);
}
