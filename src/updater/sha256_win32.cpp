/*
 * Computes a SHA-256 digest through the BCrypt functions that bcrypt_api() supplies. The steps
 * depend on each other: open the algorithm, ask how much working memory a hash needs, create the
 * hash in that memory, feed it the input, then finish it and write the digest as hexadecimal. A
 * failing step ends the run with a text that names the step and its status code.
 */
#include "updater/sha256.h"

#include <algorithm>

#include "updater/bcrypt_api.h"

namespace {

Result<std::string> failed(const char* step, NTSTATUS status) {
    // "0x", eight digits and the closing zero take 11 of the 16 characters.
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(status));
    return Result<std::string>::failure(std::string("SHA-256 unavailable: ") + step + " failed with " + code);
}

}  // namespace

Result<std::string> sha256_hex(std::string_view bytes) {
    const BcryptApi& bcrypt = bcrypt_api();
    if (!bcrypt.complete())
        return Result<std::string>::failure("SHA-256 unavailable: bcrypt.dll could not be loaded");
    BCRYPT_ALG_HANDLE raw_algorithm = nullptr;
    NTSTATUS status = bcrypt.open_algorithm(&raw_algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    // The wrapper takes the handle before the status is tested, so the early returns below all
    // pass through its destructor.
    UniqueBcryptAlgorithm algorithm(raw_algorithm);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptOpenAlgorithmProvider", status);

    DWORD object_size = 0, got = 0;
    status = bcrypt.get_property(algorithm.get(), BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&object_size),
                                 sizeof(object_size), &got, 0);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptGetProperty", status);
    std::string object(object_size, '\0');  // outlives the hash handle below

    BCRYPT_HASH_HANDLE raw_hash = nullptr;
    status = bcrypt.create_hash(algorithm.get(), &raw_hash, reinterpret_cast<PUCHAR>(object.data()), object_size,
                                nullptr, 0, 0);
    // Locals are destroyed in reverse order, so the hash goes before its memory and before the
    // algorithm it came from.
    UniqueBcryptHash hash(raw_hash);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptCreateHash", status);

    // BCryptHashData takes a ULONG length: feed large inputs in pieces.
    for (size_t done = 0; done < bytes.size();) {
        // At most 16 MiB a round: 40 MiB goes in as 16, 16 and 8. Empty input skips the loop and
        // gets the digest of no bytes.
        const ULONG chunk = static_cast<ULONG>(std::min<size_t>(bytes.size() - done, 1u << 24));
        // BCrypt declares its input as a non-const pointer, hence the cast.
        PUCHAR piece = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done));
        status = bcrypt.hash_data(hash.get(), piece, chunk, 0);
        if (!BCRYPT_SUCCESS(status))
            return failed("BCryptHashData", status);
        done += chunk;
    }
    unsigned char digest[32];
    status = bcrypt.finish_hash(hash.get(), digest, sizeof(digest), 0);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptFinishHash", status);

    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest) {
        // High half first, so the byte 0x4F becomes "4f".
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return Result<std::string>::success(hex);
}
