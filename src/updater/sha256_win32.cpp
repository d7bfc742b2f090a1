#include "updater/sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>

#include "platform/win32_handle.h"

namespace {

struct AlgorithmTraits {
    static bool valid(BCRYPT_ALG_HANDLE h) { return h != nullptr; }
    static void close(BCRYPT_ALG_HANDLE h) { ::BCryptCloseAlgorithmProvider(h, 0); }
};
struct HashTraits {
    static bool valid(BCRYPT_HASH_HANDLE h) { return h != nullptr; }
    static void close(BCRYPT_HASH_HANDLE h) { ::BCryptDestroyHash(h); }
};

Result<std::string> failed(const char* step, NTSTATUS status) {
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(status));
    return Result<std::string>::failure(std::string("SHA-256 unavailable: ") + step + " failed with " + code);
}

}  // namespace

Result<std::string> sha256_hex(std::string_view bytes) {
    BCRYPT_ALG_HANDLE raw_algorithm = nullptr;
    NTSTATUS status = ::BCryptOpenAlgorithmProvider(&raw_algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    UniqueWin32<BCRYPT_ALG_HANDLE, AlgorithmTraits> algorithm(raw_algorithm);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptOpenAlgorithmProvider", status);

    DWORD object_size = 0, got = 0;
    status = ::BCryptGetProperty(algorithm.get(), BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&object_size),
                                 sizeof(object_size), &got, 0);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptGetProperty", status);
    std::string object(object_size, '\0');  // outlives the hash handle below

    BCRYPT_HASH_HANDLE raw_hash = nullptr;
    status = ::BCryptCreateHash(algorithm.get(), &raw_hash, reinterpret_cast<PUCHAR>(object.data()), object_size,
                                nullptr, 0, 0);
    UniqueWin32<BCRYPT_HASH_HANDLE, HashTraits> hash(raw_hash);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptCreateHash", status);

    // BCryptHashData takes a ULONG length: feed large inputs in pieces.
    for (size_t done = 0; done < bytes.size();) {
        const ULONG chunk = static_cast<ULONG>(std::min<size_t>(bytes.size() - done, 1u << 24));
        status = ::BCryptHashData(hash.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done)), chunk, 0);
        if (!BCRYPT_SUCCESS(status))
            return failed("BCryptHashData", status);
        done += chunk;
    }
    unsigned char digest[32];
    status = ::BCryptFinishHash(hash.get(), digest, sizeof(digest), 0);
    if (!BCRYPT_SUCCESS(status))
        return failed("BCryptFinishHash", status);

    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return Result<std::string>::success(hex);
}
