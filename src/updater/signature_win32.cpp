#include "updater/signature.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstring>
#include <vector>

#include "platform/win32_handle.h"

namespace {

struct AlgorithmTraits {
    static bool valid(BCRYPT_ALG_HANDLE h) { return h != nullptr; }
    static void close(BCRYPT_ALG_HANDLE h) { ::BCryptCloseAlgorithmProvider(h, 0); }
};
struct KeyTraits {
    static bool valid(BCRYPT_KEY_HANDLE h) { return h != nullptr; }
    static void close(BCRYPT_KEY_HANDLE h) { ::BCryptDestroyKey(h); }
};

constexpr size_t COORDINATE_SIZE = 32;

Result<bool> failed(const char* step, NTSTATUS status) {
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(status));
    return Result<bool>::failure(std::string("ECDSA unavailable: ") + step + " failed with " + code);
}

PUCHAR bytes_of(std::string_view text) {
    return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

}  // namespace

Result<bool> verify_p256_digest(std::string_view digest, std::string_view signature, std::string_view public_key) {
    if (digest.size() != P256_DIGEST_SIZE || signature.size() != P256_SIGNATURE_SIZE ||
        public_key.size() != P256_PUBLIC_KEY_SIZE || public_key[0] != 0x04)
        return Result<bool>::failure("a digest, signature or key of the wrong size");

    BCRYPT_ALG_HANDLE raw_algorithm = nullptr;
    NTSTATUS status = ::BCryptOpenAlgorithmProvider(&raw_algorithm, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0);
    UniqueWin32<BCRYPT_ALG_HANDLE, AlgorithmTraits> algorithm(raw_algorithm);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptOpenAlgorithmProvider", status);

    // The public key blob: its header, then X and Y (the point without its leading 0x04).
    std::vector<unsigned char> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 2 * COORDINATE_SIZE);
    BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(COORDINATE_SIZE)};
    std::memcpy(blob.data(), &header, sizeof(header));
    std::memcpy(blob.data() + sizeof(header), public_key.data() + 1, 2 * COORDINATE_SIZE);
    BCRYPT_KEY_HANDLE raw_key = nullptr;
    status = ::BCryptImportKeyPair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &raw_key, blob.data(),
                                   static_cast<ULONG>(blob.size()), 0);
    UniqueWin32<BCRYPT_KEY_HANDLE, KeyTraits> key(raw_key);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptImportKeyPair", status);

    status = ::BCryptVerifySignature(key.get(), nullptr, bytes_of(digest), static_cast<ULONG>(digest.size()),
                                     bytes_of(signature), static_cast<ULONG>(signature.size()), 0);
    // Every refusal counts as "not signed by this key": STATUS_INVALID_SIGNATURE for a wrong
    // signature, parameter errors for an r or s out of range.
    return Result<bool>::success(BCRYPT_SUCCESS(status));
}
