/*
 * Checks one ECDSA P-256 signature with BCrypt: the sizes are tested first, then the raw public
 * key is wrapped in the blob format BCrypt imports, and the imported key verifies the digest. The
 * result has three outcomes that callers must keep apart: a failure means the check could not be
 * made, while a success holds true for a fitting signature and false for a refused one.
 */
#include "updater/signature.h"

#include <cstring>
#include <vector>

#include "updater/bcrypt_api.h"

namespace {

constexpr size_t COORDINATE_SIZE = 32;

Result<bool> failed(const char* step, NTSTATUS status) {
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(status));
    return Result<bool>::failure(std::string("ECDSA unavailable: ") + step + " failed with " + code);
}

// BCrypt takes its inputs as non-const PUCHAR; the cast only adapts the type and the bytes still
// belong to the caller.
PUCHAR bytes_of(std::string_view text) {
    return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

}  // namespace

Result<bool> verify_p256_digest(std::string_view digest, std::string_view signature, std::string_view public_key) {
    // The size tests come first, so public_key[0] is not read from an empty key. They also keep
    // the copy of 64 bytes from offset 1 below within the 65 bytes of the key.
    if (digest.size() != P256_DIGEST_SIZE || signature.size() != P256_SIGNATURE_SIZE ||
        public_key.size() != P256_PUBLIC_KEY_SIZE || public_key[0] != 0x04)
        return Result<bool>::failure("a digest, signature or key of the wrong size");

    const BcryptApi& bcrypt = bcrypt_api();
    if (!bcrypt.complete())
        return Result<bool>::failure("ECDSA unavailable: bcrypt.dll could not be loaded");
    BCRYPT_ALG_HANDLE raw_algorithm = nullptr;
    NTSTATUS status = bcrypt.open_algorithm(&raw_algorithm, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0);
    UniqueBcryptAlgorithm algorithm(raw_algorithm);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptOpenAlgorithmProvider", status);

    // The public key blob: its header, then X and Y (the point without its leading 0x04).
    std::vector<unsigned char> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 2 * COORDINATE_SIZE);
    // The magic number tells BCrypt both the curve and that only a public key follows; the second
    // field is the length of one coordinate, not of the pair.
    BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(COORDINATE_SIZE)};
    std::memcpy(blob.data(), &header, sizeof(header));
    std::memcpy(blob.data() + sizeof(header), public_key.data() + 1, 2 * COORDINATE_SIZE);
    BCRYPT_KEY_HANDLE raw_key = nullptr;
    status = bcrypt.import_key_pair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &raw_key, blob.data(),
                                    static_cast<ULONG>(blob.size()), 0);
    // Declared after the algorithm, so the key is released first.
    UniqueBcryptKey key(raw_key);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptImportKeyPair", status);

    // ECDSA uses no padding, hence the null padding info. BCrypt expects r and s as plain bytes
    // one after the other, which is the form the signature already has.
    status = bcrypt.verify_signature(key.get(), nullptr, bytes_of(digest), static_cast<ULONG>(digest.size()),
                                     bytes_of(signature), static_cast<ULONG>(signature.size()), 0);
    // Every refusal counts as "not signed by this key": STATUS_INVALID_SIGNATURE for a wrong
    // signature, parameter errors for an r or s out of range.
    return Result<bool>::success(BCRYPT_SUCCESS(status));
}
