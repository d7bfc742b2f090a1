#include "updater/signed_manifest.h"

#include "platform/clock.h"
#include "updater/fetch.h"
#include "updater/release_signature.h"
#include "updater/update_server.h"

namespace {

Result<Info> unreachable(const std::string& reason) {
    return Result<Info>::failure("could not reach the update server (" + reason + ")");
}

// A body within the manifest limit; a longer one is an error naming the address. `arrived` tells
// whether an answer with a body came (also a too long one).
Result<std::string> fetch_small(const std::string& address, bool* arrived = nullptr) {
    Result<Fetched> fetched = fetch(address, MANIFEST_LIMIT);
    if (!fetched.ok())
        return Result<std::string>::failure(fetched.error());
    if (arrived)
        *arrived = true;
    if (fetched.value().cut)
        return Result<std::string>::failure(address + ": the answer is larger than " + std::to_string(MANIFEST_LIMIT) +
                                            " bytes");
    return Result<std::string>::success(std::move(fetched.value().body));
}

}  // namespace

Result<Info> fetch_signed_manifest(const std::string& base, const std::vector<std::string>& keys) {
    const std::int64_t now = unix_time_seconds();
    Result<std::string> manifest = fetch_small(manifest_address(base, now));
    if (!manifest.ok())
        return unreachable(manifest.error());
    // Both files carry the same time, so that no cache pairs one release's manifest with another's
    // signature.
    // Only a release without a signature (404) or one whose signature arrived is judged as not
    // signed; a server that failed to send it was not reached.
    bool arrived = false;
    Result<std::string> signature = fetch_small(signature_address(base, now), &arrived);
    if (!signature.ok() && !arrived && !is_not_found(signature.error()))
        return unreachable(signature.error());
    if (!signature.ok())
        return Result<Info>::failure(std::string(NOT_SIGNED) + " (" + signature.error() + ")");
    Status signed_by_us = check_release_signature(manifest.value(), signature.value(), keys);
    if (!signed_by_us.ok())
        return Result<Info>::failure(signed_by_us.error());
    Result<Info> info = read_manifest(manifest.value());
    if (!info.ok())
        return unreachable(info.error());
    return info;
}
