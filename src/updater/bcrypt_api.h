/*
 * Finds the BCrypt functions at run time, so the program needs no import of bcrypt.dll to start,
 * and wraps the handles they return in owning types. bcrypt_api fills one table that is shared by
 * all callers, and the handle traits close through that same table. Check complete() before making
 * the first handle.
 */
#pragma once
// The BCrypt functions of the hash and signature checks, from bcrypt.dll loaded the first time the
// updater checks a release (see platform/system_library.h). Included only by *_win32.cpp files.
#include <windows.h>
#include <bcrypt.h>

#include "platform/system_library.h"
#include "platform/win32_handle.h"

// Each pointer takes its type from the declaration in bcrypt.h, so signature and calling
// convention follow the header. Null means the function was not found.
struct BcryptApi {
    decltype(&::BCryptOpenAlgorithmProvider) open_algorithm = nullptr;
    decltype(&::BCryptCloseAlgorithmProvider) close_algorithm = nullptr;
    decltype(&::BCryptGetProperty) get_property = nullptr;
    decltype(&::BCryptCreateHash) create_hash = nullptr;
    decltype(&::BCryptHashData) hash_data = nullptr;
    decltype(&::BCryptFinishHash) finish_hash = nullptr;
    decltype(&::BCryptDestroyHash) destroy_hash = nullptr;
    decltype(&::BCryptImportKeyPair) import_key_pair = nullptr;
    decltype(&::BCryptVerifySignature) verify_signature = nullptr;
    decltype(&::BCryptDestroyKey) destroy_key = nullptr;

    // One missing function makes the whole table unusable, so callers need a single test. A
    // function added to the table belongs in this list too.
    bool complete() const {
        return open_algorithm && close_algorithm && get_property && create_hash && hash_data && finish_hash &&
               destroy_hash && import_key_pair && verify_signature && destroy_key;
    }
};

// Looked up once, on the first call; every pointer is null when bcrypt.dll could not be loaded.
inline const BcryptApi& bcrypt_api() {
    // A local static is initialised once even when several threads arrive together. A failed load
    // is kept as well and is not tried again.
    static const BcryptApi api = [] {
        // The module handle is not released here, as the pointers are valid only while the library
        // stays loaded.
        const HMODULE dll = load_system_library(L"bcrypt.dll");
        BcryptApi found;
        // The type comes from the member and the function from its exported name; the compiler
        // cannot check that the two belong together, so keep them in step.
        found.open_algorithm = system_function<decltype(found.open_algorithm)>(dll, "BCryptOpenAlgorithmProvider");
        found.close_algorithm = system_function<decltype(found.close_algorithm)>(dll, "BCryptCloseAlgorithmProvider");
        found.get_property = system_function<decltype(found.get_property)>(dll, "BCryptGetProperty");
        found.create_hash = system_function<decltype(found.create_hash)>(dll, "BCryptCreateHash");
        found.hash_data = system_function<decltype(found.hash_data)>(dll, "BCryptHashData");
        found.finish_hash = system_function<decltype(found.finish_hash)>(dll, "BCryptFinishHash");
        found.destroy_hash = system_function<decltype(found.destroy_hash)>(dll, "BCryptDestroyHash");
        found.import_key_pair = system_function<decltype(found.import_key_pair)>(dll, "BCryptImportKeyPair");
        found.verify_signature = system_function<decltype(found.verify_signature)>(dll, "BCryptVerifySignature");
        found.destroy_key = system_function<decltype(found.destroy_key)>(dll, "BCryptDestroyKey");
        return found;
    }();
    return api;
}

// Handles are only made once the functions were found, so closing never meets a null pointer.
struct BcryptAlgorithmTraits {
    static bool valid(BCRYPT_ALG_HANDLE h) { return h != nullptr; }
    // Reads the table again instead of storing a pointer in each handle. The second argument is
    // the flags, and BCrypt defines none.
    static void close(BCRYPT_ALG_HANDLE h) { bcrypt_api().close_algorithm(h, 0); }
};
// The three handle types are all plain void pointers in bcrypt.h, so only the traits decide which
// closing function runs and keep the owning types apart.
struct BcryptHashTraits {
    static bool valid(BCRYPT_HASH_HANDLE h) { return h != nullptr; }
    static void close(BCRYPT_HASH_HANDLE h) { bcrypt_api().destroy_hash(h); }
};
// For keys imported through import_key_pair; destroy_key is their counterpart, as destroy_hash is
// for hashes.
struct BcryptKeyTraits {
    static bool valid(BCRYPT_KEY_HANDLE h) { return h != nullptr; }
    static void close(BCRYPT_KEY_HANDLE h) { bcrypt_api().destroy_key(h); }
};
using UniqueBcryptAlgorithm = UniqueWin32<BCRYPT_ALG_HANDLE, BcryptAlgorithmTraits>;
using UniqueBcryptHash = UniqueWin32<BCRYPT_HASH_HANDLE, BcryptHashTraits>;
using UniqueBcryptKey = UniqueWin32<BCRYPT_KEY_HANDLE, BcryptKeyTraits>;
