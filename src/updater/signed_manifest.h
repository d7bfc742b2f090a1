#pragma once
// The manifest as the updater may trust it: version.json and version.json.sig fetched under the
// same rules, the signature checked against the built-in keys before any field is read.
#include <cstddef>
#include <string>
#include <vector>

#include "core/result.h"
#include "updater/manifest.h"

// The most version.json and version.json.sig may weigh.
inline constexpr std::size_t MANIFEST_LIMIT = 10u * 1024 * 1024;

// Fails with the text to show after "Update check: ": "could not reach the update server (...)"
// when version.json could not be fetched or read, the signature's texts (release_signature.h) when
// it is not signed by one of `keys`.
Result<Info> fetch_signed_manifest(const std::string& base, const std::vector<std::string>& keys);
