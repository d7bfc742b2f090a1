/*
 * Decides whether a manifest carries a valid signature by one of the given keys. The signature
 * file is trimmed and turned from hexadecimal into bytes, the manifest is hashed, and the digest
 * is then tried against each key until one fits. Every failure text begins with NOT_SIGNED.
 */
#include "updater/release_signature.h"

#include "text/unicode.h"
#include "updater/sha256.h"
#include "updater/signature.h"

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

Result<std::string> bytes_from_hex(std::string_view hex) {
    // The even count is what lets the loop read hex[i + 1] without a further range check.
    if (hex.size() % 2 != 0)
        return Result<std::string>::failure("an odd number of hexadecimal digits");
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hex_value(hex[i]), low = hex_value(hex[i + 1]);
        if (high < 0 || low < 0)
            return Result<std::string>::failure("not hexadecimal digits");
        // The first digit is the high half: "4f" gives 4 * 16 + 15 = 79.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return Result<std::string>::success(std::move(bytes));
}

Status check_release_signature(std::string_view manifest, std::string_view signature_file,
                               const std::vector<std::string>& keys) {
    const std::string text = trim_text(signature_file);
    Result<std::string> signature = bytes_from_hex(text);
    // An empty file decodes to zero bytes without an error, so the length test is what turns it
    // away.
    if (text.size() != 2 * P256_SIGNATURE_SIZE || !signature.ok())
        return Status::failure(std::string(NOT_SIGNED) + " (version.json.sig is not " +
                               std::to_string(2 * P256_SIGNATURE_SIZE) + " hexadecimal digits)");
    Result<std::string> digest_hex = sha256_hex(manifest);
    if (!digest_hex.ok())
        return Status::failure(std::string(NOT_SIGNED) + " (" + digest_hex.error() + ")");
    // The result is taken unchecked because sha256_hex succeeds only with 64 valid digits, which
    // become the 32 bytes that verify_p256_digest demands.
    const std::string digest = bytes_from_hex(digest_hex.value()).value();
    // One valid signature by any built-in key is enough: a new key ships before the old one retires.
    std::string last_error;
    for (const std::string& key_hex : keys) {
        Result<std::string> key = bytes_from_hex(key_hex);
        if (!key.ok())
            continue;
        Result<bool> valid = verify_p256_digest(digest, signature.value(), key.value());
        if (valid.ok() && valid.value())
            return Status::success();
        // The loop goes on after an error, since a later key may still fit; the text of the last
        // failed check is kept.
        if (!valid.ok())
            last_error = valid.error();
    }
    // A check that could not run says why; a signature that does not fit any key says only that.
    return Status::failure(last_error.empty() ? std::string(NOT_SIGNED)
                                              : std::string(NOT_SIGNED) + " (" + last_error + ")");
}
